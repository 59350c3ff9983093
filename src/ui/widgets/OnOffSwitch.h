#pragma once
// A check box drawn as a sliding switch, so its state reads at a glance: a green track with the
// knob on the right and "ON" when checked, a grey track with the knob on the left and "OFF"
// otherwise; paler while disabled.
#include <QCheckBox>

class TOnOffSwitch : public QCheckBox {
    Q_OBJECT
public:
    explicit TOnOffSwitch(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
};
