/*
 * Runs the router setup from Execute: after the USB, power and module checks it keeps the module's
 * list page address in FUrl, shows the help and starts the shipped program with that address. When
 * the program ends, the module is searched for again and the help closes. If the program is
 * missing or fails to start, the same address goes to the browser instead, where the loopback rule
 * may refuse it.
 */
#include "RouterSetup.h"

#include "FormWiFiHelp.h"
#include "NetworkDefaults.h"
#include "PageWiFi.h"
#include "ShippedProgram.h"

#include <QDesktopServices>

namespace {
// The module's page listing the networks it sees.
QUrl ListUrl(const QString &moduleIp)
{
    return QUrl(QStringLiteral("http://") + moduleIp + QStringLiteral("/wifi_list1.asp"));
}
} // namespace

TRouterSetup::TRouterSetup(TWifiSetupHost host, TPageWiFi &page, TForm_WiFi_Help &help, QString programFolder,
                           bool loopback, QObject *parent)
    : QObject(parent), FHost(std::move(host)), FPage(page), FHelp(help),
      FProgramFolder(std::move(programFolder)), FLoopback(loopback)
{
    connect(&FProgram, &QProcess::finished, this, &TRouterSetup::ProgramEnded);
    // Only a failed start falls back to the browser, with the address FUrl kept from Execute;
    // other process errors are not answered here.
    connect(&FProgram, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            OpenInBrowser(FUrl);
    });
}

TRouterSetup::~TRouterSetup()
{
    // A program still running is ended with this object; its end must not reach it any more.
    FProgram.disconnect(this);
}

void TRouterSetup::Execute()
{
    const QString title = QString::fromLatin1(RouterSetupText::Title);
    if (FHost.USB_PowerOnly()) {
        FHost.ShowInformation(QString::fromLatin1(RouterSetupText::UsbPowerOnly), title);
        return;
    }
    if (!FHost.UsbPortOpen()) {
        FHost.ShowInformation(QString::fromLatin1(RouterSetupText::NoUsb), title);
        return;
    }
    const QString ip = FPage.ModuleIp();
    if (ip.isEmpty()) {
        FHost.ShowInformation(QString::fromLatin1(RouterSetupText::NoModule), title);
        return;
    }
    if (FProgram.state() != QProcess::NotRunning) {
        ShowHelp();
        return;
    }
    // The module is searched for before the program starts, and again in ProgramEnded when it
    // ends.
    FHost.FindIPwithUDP();
    FUrl = ListUrl(ip);
    ShowHelp();
    StartProgram(FUrl);
}

void TRouterSetup::ShowHelp()
{
    FHelp.show();
    FHelp.raise();
}

void TRouterSetup::StartProgram(const QUrl &url)
{
    const QString program = ShippedProgram::PathIn(FProgramFolder, ProgramName);
    if (!ShippedProgram::IsRunnable(program)) {
        OpenInBrowser(url);
        return;
    }
    // Its end arrives as a signal; the window goes on meanwhile.
    FProgram.start(program, {url.toString()});
}

void TRouterSetup::ProgramEnded()
{
    FHost.FindIPwithUDP();
    FHelp.close();
}

void TRouterSetup::OpenInBrowser(const QUrl &url)
{
    const QString title = QString::fromLatin1(RouterSetupText::Title);
    const QString shown = QStringLiteral("\r\n") + url.toString();
    // In loopback mode any other host is refused, and the popup shows the address on a line of its
    // own below the message.
    if (FLoopback && !NetworkDefaults::IsLoopbackHost(url.host())) {
        FHost.ShowInformation(QString::fromLatin1(RouterSetupText::NotLoopback) + shown, title);
        return;
    }
    if (!QDesktopServices::openUrl(url))
        FHost.ShowInformation(QString::fromLatin1(RouterSetupText::NotOpened) + shown, title);
}
