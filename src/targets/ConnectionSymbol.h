#pragma once
// The small radio symbol in the tool bars that rocks once a second while lines arrive from the
// device.
#include <QWidget>

class TConnectionSymbol : public QWidget {
    Q_OBJECT
public:
    explicit TConnectionSymbol(QWidget *parent = nullptr);

    // Toggles the tilt between 0 and 25 degrees.
    void Rock();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal FRotation = 0;
};
