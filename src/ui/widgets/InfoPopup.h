#pragma once
// The window's single message and confirmation box (Popup_InformationError). It opens window
// modal without a nested event loop; what its OK button does depends on the confirmation that
// a page asked for.
#include "uMR_ExchangeIntf.h"

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

// Pending confirmations; at most one is set in practice.
struct TConfirmFlags {
    bool KeyRequestPending = false;      // "Get Key": request a new key
    bool WIFI_ResetActive = false;       // WiFi module reset
    bool ButtonFormatPressed = false;    // flash "Format"
    bool DefaultsRequestPending = false; // interfaces "Default"
};

// What OK carries out, and where the window stands.
struct TConfirmActions {
    std::function<TPagePos()> CurrentPage;
    std::function<void()> RequestKey;
    std::function<void()> RunWifiReset;
    std::function<void()> SendFormat;
    std::function<void()> RestoreDefaults;
};

class TInfoPopup : public QDialog {
    Q_OBJECT
public:
    static constexpr auto DefaultTitle = "Information!";

    TInfoPopup(TConfirmFlags &flags, TConfirmActions actions, QWidget *parent);

    // The text exactly as the caller gave it ("\r\n" and "\r" break the line on screen).
    QString Text() const { return FText; }
    void SetText(const QString &text);
    QString Title() const;
    void SetTitle(const QString &title);

    // Sets the text (and the title, when given) and opens the popup window-modal.
    void ShowMessage(const QString &text, const QString &title = QString());
    // Opens it with the current text; the buttons follow the pending confirmation.
    void OpenPopup();

    // The buttons' captions and visibility for the current text, flags and page.
    void AdjustButtons();
    void OkClick();
    void NoClick();

private:
    TConfirmFlags &FFlags;
    TConfirmActions FActions;
    QString FText;
    QLabel *FTitle;
    QLabel *FDesc;
    QLineEdit *FDrive;
    QPushButton *FNo;
    QPushButton *FOk;
};
