#pragma once
// The enable switch of the CPA and anchor alarms with its state label, covered by a panel
// that takes the operator's clicks: the device's hardware switch can hold the alarm on, and
// then the page must be able to refuse the change before the switch moves.
#include <QFrame>

class QCheckBox;
class QLabel;

class TAlarmSwitch : public QFrame {
    Q_OBJECT
public:
    // `page` names the controls: Switch_<page>_Activate, Label_<page>_Activate,
    // Panel_<page>_Activate.
    TAlarmSwitch(const QString &page, QWidget *parent);

    // The device's state: the label reads "active", "Hardware switch active" (orange) or
    // "not active"; the switch is usable in every case.
    void ShowDeviceState(bool swEnabled, bool hwEnabled);
    // The label after the page applied its own values: "active" or "not active".
    void ShowApplied(bool enabled);
    // The label reads "Hardware switch active": the tool cannot change the alarm.
    bool HeldByHardware() const;

    bool IsOn() const;
    // Emits Changed when the state changes, whoever asked for it.
    void SetOn(bool on);
    void Toggle();

signals:
    void Changed(bool on);
    void PanelClicked();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void ShowLabel(const QString &text, bool warning);

    QCheckBox *FSwitch;
    QLabel *FLabel;
};
