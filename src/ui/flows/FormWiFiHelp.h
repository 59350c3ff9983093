#pragma once
// The router setup's help window (TForm_WiFi_Help): the steps to bind the transponder's WiFi
// module to a hotspot, beside a sketch of the result. It stays open while the operator works
// through the module's pages and closes when the router setup program ends.
#include <QWidget>

class TForm_WiFi_Help : public QWidget {
    Q_OBJECT
public:
    static constexpr auto Caption = "WiFi Help";
    static constexpr int Width = 600;
    static constexpr int Height = 417;

    explicit TForm_WiFi_Help(QWidget *parent = nullptr);
};
