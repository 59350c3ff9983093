#pragma once
// What the request sequencer and the line dispatcher report to the main window, and the two
// values of the window they read. They emit the signals; the window connects each to its
// operation of the same name (ShowConnectionState, SetBusy, ...) and pushes the page shown and
// the end of the read-out whenever they change. Everything runs on the user-interface thread,
// so the connections are direct: a report has been carried out when its signal returns, which
// the sequencer's steps rely on (the connection display processes events, the USB close
// writes its closing sentences).
#include "uMR_ExchangeIntf.h"

#include <QObject>
#include <QString>

class TExchangeWindow : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The page shown, as the window last pushed it.
    TPagePos CurrentPage() const { return FCurrentPage; }
    void SetCurrentPage(TPagePos page) { FCurrentPage = page; }
    // The initial read-out has completed (the window entered the connected state).
    bool PRVX_Connected() const { return FPRVX_Connected; }
    void SetPRVX_Connected(bool value) { FPRVX_Connected = value; }
    // A configuration restore is running: it writes the items of several pages at once, so
    // their replies are taken whatever page is shown.
    bool RestoreActive() const { return FRestoreActive; }
    void SetRestoreActive(bool value) { FRestoreActive = value; }
    // No window shows pages (a command-line tool, a test): after the read-out every reply is
    // taken whatever page, as during a restore.
    bool Windowless() const { return FWindowless; }
    void SetWindowless(bool value) { FWindowless = value; }

signals:
    void ShowConnectionStateRequested(TConnectionState state);
    void SetBusyRequested(bool busy);
    // The information popup (Popup_InformationError) with this text; "\r\n" breaks the line.
    void ShowInformationRequested(const QString &text);
    // A line for the connection log memo Memo_Connection_Status.
    void AppendConnectionStatusRequested(const QString &line);
    // Text for the end of the connection log's last line (the progress dots "...").
    void AppendConnectionStatusTextRequested(const QString &text);
    // A line for the terminal memo Memo_Connection_Terminal.
    void AppendConnectionTerminalRequested(const QString &line);
    // The USB link's connect handler; false closes the port without the closing sentences.
    void HandleConnectUSBRequested(bool sendClosing);
    // The session cannot go on (the device sends more than the tool can take): the window
    // ends the job, closes the link, shows the disconnected state and then `reason`.
    void SessionEndRequested(const QString &reason);
    // A save did not reach the device: the pages show the device's own values again, never
    // the unsaved entries as if the device held them.
    void ShowDeviceValuesRequested();

private:
    TPagePos FCurrentPage;
    bool FPRVX_Connected = false;
    bool FRestoreActive = false;
    bool FWindowless = false;
};
