#pragma once
// The Status tab of the Diagnostics page: "TRX Status" (valid MMSI, GNSS position fix,
// receiver, transmitter, VHF antenna), "Hardware Status" (supply voltages, VSWR and three
// service rows), the error and warning lists, and the notice shown over the lists while the
// device runs from USB power alone.
#include <QWidget>

class QFormLayout;
class QGroupBox;
class QLabel;
class TErrWarnGrid;

class TPageDiagStatus : public QWidget {
    Q_OBJECT
public:
    explicit TPageDiagStatus(QWidget *parent = nullptr);

    enum class TList { Errors, Warnings };
    // The device reports `code` (see TErrWarnGrid).
    void Raise(TList list, const QString &code, const QString &text);
    // The first row with `code` ends within two ticks.
    void Expire(TList list, const QString &code);
    // Every row of the list ends within two ticks.
    void ExpireAll(TList list);
    // Once per tick of the window's clock, before anything else of the tick: counts the error
    // list, then the warning list down.
    void Update_Err_Warn_List();

    // "OK" or "Not OK", from the MMSI reply.
    void SetValidMMSI(const QString &value);
    // The GNSS fix mode ("No-Fix", "2D-Fix", "3D-Fix") from the GNSS tab.
    void SetGnssFix(const QString &value);
    void SetReceiver(const QString &value);
    void SetTransmitter(const QString &value);
    void SetAntenna(const QString &value);
    void SetVSWR(const QString &value);
    // The readings of an ADC report, as the decoder wrote them.
    void SetSupply(const QString &idle, const QString &tx);
    void SetServiceReadings(const QString &forward, const QString &reverse, const QString &temperature);
    // On USB power alone the lists give way to the notice.
    void ShowUsbPowerNotice(bool usbPowerOnly);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *AddValue(QFormLayout *form, const char *name, const char *caption, const QString &text = {});
    QWidget *BuildLists();
    TErrWarnGrid &Grid(TList list) const;
    // Alt + right button on the hardware box: VSWR gives way to the three service rows.
    void GroupBox_DiagnosticsStatus_HardwareMouseDown(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods);

    QLabel *FValidMMSI;
    QLabel *FGnssFix;
    QLabel *FReceiver;
    QLabel *FTransmitter;
    QLabel *FAntenna;
    QLabel *FSupplyIdle;
    QLabel *FSupplyTX;
    QLabel *FVSWR;
    QLabel *FForward;
    QLabel *FReverse;
    QLabel *FTemperature;
    QGroupBox *FHardware;
    QFormLayout *FHardwareForm;
    TErrWarnGrid *FErrors;
    TErrWarnGrid *FWarnings;
    QWidget *FErrorPanel;
    QWidget *FWarningPanel;
};
