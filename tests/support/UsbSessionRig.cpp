/*
 * Opens, connects, waits on and closes one main window per test, driving it only through its named
 * buttons and the connection log. Open and Close keep the probe's lifetime inside the program's,
 * and every wait is a Qt event-loop wait, so the window keeps working while the test waits.
 */
#include "UsbSessionRig.h"

#include "uMR_ScanSequencer.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

void TUsbSessionRig::Open(double scale)
{
    // The old probe refers to the old program, so it goes before that program is replaced by the
    // assignment below.
    FProbe.reset();
    FProgram =
        std::make_unique<TProgram>(TMainFormOptions{TTiming{scale}, FilePath(QStringLiteral("state.fds"))});
    Window().show();
    FProbe = std::make_unique<TMainFormProbe>(*FProgram);
}

void TUsbSessionRig::StartConnect(const QString &port)
{
    Find<QPushButton>("Button_Connection")->click();
    Window().SelectComPort(port);
    Find<QPushButton>("Rectangle_Connect")->click();
}

testing::AssertionResult TUsbSessionRig::WaitConnected()
{
    if (QTest::qWaitFor([&] { return Window().ConnectionState() == TConnectionState::csConnected; }, 20000))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "not connected; the connection log:\n" << Log().toStdString();
}

testing::AssertionResult TUsbSessionRig::Connect(const QString &port)
{
    StartConnect(port);
    return WaitConnected();
}

bool TUsbSessionRig::WaitIdle()
{
    return QTest::qWaitFor([&] { return FProbe->Sequencer().ScanProc().Finished; }, 10000);
}

void TUsbSessionRig::Close()
{
    Window().close();
    // The probe goes first, while the program it was built on still exists.
    FProbe.reset();
    FProgram.reset();
}

QString TUsbSessionRig::Log() const
{
    return Find<QPlainTextEdit>("Memo_Connection_Status")->toPlainText();
}
