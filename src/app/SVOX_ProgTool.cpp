// The configuration tool: creates the main window and runs the user-interface loop.
#include "NetworkDefaults.h"
#include "Unit_Main.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("SVOX_ProgTool"));

    TMainForm mainForm;
    mainForm.show();
    // The demo names the simulator's serial port; only ever honoured in loopback mode.
    const QString demoPort = qEnvironmentVariable("SVOX_DEMO_PORT");
    if (NetworkDefaults::FromEnvironment().Loopback() && !demoPort.isEmpty())
        mainForm.SelectComPort(demoPort);
    return app.exec();
}
