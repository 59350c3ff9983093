#pragma once
// The help window's picture: the PC and the transponder both joined to the WiFi hotspot,
// painted, so it follows the window's palette and font.
#include <QWidget>

class TWiFiHelpSketch : public QWidget {
    Q_OBJECT
public:
    explicit TWiFiHelpSketch(QWidget *parent = nullptr);
    QSize sizeHint() const override { return {260, 360}; }

protected:
    void paintEvent(QPaintEvent *event) override;
};
