// The configuration tool: creates the main window and runs the user-interface loop.
#include "FormRxData.h"
#include "NetworkDefaults.h"
#include "Unit_Main.h"
#include "uMR_AppDataModul.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("SVOX_ProgTool"));

    // The pictures of the ship list outlive every window that shows them.
    TDataModule2 shipPictures;
    TMainForm mainForm;
    mainForm.AttachShipList(new TForm_ShipList(mainForm.Targets(), shipPictures));
    mainForm.show();
    // The demo names the simulator's serial port; only ever honoured in loopback mode.
    const QString demoPort = qEnvironmentVariable("SVOX_DEMO_PORT");
    if (NetworkDefaults::FromEnvironment().Loopback() && !demoPort.isEmpty())
        mainForm.SelectComPort(demoPort);
    return app.exec();
}
