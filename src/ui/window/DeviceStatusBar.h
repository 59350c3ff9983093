#pragma once
// The status bar (StatusBar_DeviceStatus): connection text, device status, GNSS fix, CPA and
// anchor symbols, and a hidden messenger panel. A click on a panel jumps to its page.
#include <QFrame>
#include <cstdint>

class QLabel;

// The device-status text beside "Device Status:", its font colour (ARGB) and its hint.
struct TDeviceStatusText {
    QString Text;
    uint32_t Colour = 0xFFF0F8FF;
    QString Hint;
    bool operator==(const TDeviceStatusText &) const = default;
};

class TDeviceStatusBar : public QFrame {
    Q_OBJECT
public:
    explicit TDeviceStatusBar(QWidget *parent = nullptr);

    // "Disconnected", "Connecting...", "Connected" or "Resetting...", in its colour.
    void SetConnectionText(const QString &text, const QColor &colour);
    // The GNSS fix text ("OK" or "No fix") in its colour.
    void SetGnssText(const QString &text, const QColor &colour);
    // Clears the device-status, GNSS, CPA and anchor texts.
    void ClearDeviceTexts();
    // The CPA and anchor alarm symbols: a green check mark when the alarm is on, an orange
    // cross when it is off.
    void SetCpaSymbol(bool on);
    void SetAnchorSymbol(bool on);
    TDeviceStatusText DeviceStatus() const;
    void SetDeviceStatus(const TDeviceStatusText &status);

signals:
    void DevicePanelClicked();
    void GnssPanelClicked();
    void CpaPanelClicked();
    void AnchorPanelClicked();
    void MessengerPanelClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QFrame *Panel(const char *name, const QString &caption, QLabel *value);

    QLabel *FConnection;
    QLabel *FDevice;
    uint32_t FDeviceColour = TDeviceStatusText{}.Colour;
    QLabel *FGnss;
    QLabel *FCpa;
    QLabel *FAnchor;
    QFrame *FDevicePanel;
    QFrame *FGnssPanel;
    QFrame *FCpaPanel;
    QFrame *FAnchorPanel;
    QFrame *FMessengerPanel;
};
