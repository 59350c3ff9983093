// The configuration tool: builds its parts and windows and runs the user-interface loop.
#include "FormRxData.h"
#include "NetworkDefaults.h"
#include "Program.h"
#include "ProgramInfo.h"
#include "UiPictures.h"
#include "uMR_AppDataModul.h"
#include "uMR_MapSettings.h"
#include "uMR_MapView.h"

#include <QApplication>
#include <optional>

namespace {
const char *const kUsage =
    "Usage: SVOX_ProgTool\n"
    "Configures and monitors the Marivo AIS transponder over USB (serial port) or WiFi.\n"
    "The program takes no arguments; it opens its window.\n"
    "  --help     show this text\n"
    "  --version  show the version\n"
    "See the manual page SVOX_ProgTool(1) for its files and environment variables.\n";
} // namespace

int main(int argc, char *argv[])
{
    // Answered before any window exists, so it works without a display.
    if (const auto status = ProgramInfo::Answer(argc, argv, "SVOX_ProgTool", kUsage))
        return *status;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("SVOX_ProgTool"));
    QApplication::setApplicationVersion(QString::fromLatin1(ProgramInfo::Version()));
    // Lets the desktop match the windows to the installed menu entry and its icon.
    QApplication::setDesktopFileName(QStringLiteral("example.marivo.SVOX_ProgTool"));
    // Windows and dialogs without a title of their own show the product, not the program file;
    // the main window's caption is the same text, so it is not repeated there.
    QApplication::setApplicationDisplayName(QString::fromLatin1(TMainForm::Caption));
    QApplication::setWindowIcon(UiPictures::WindowIcon());

    // The pictures of the ship list outlive every window that shows them. The map is made after
    // the main window but outlives it: the window's last store update may still post markers
    // while it closes.
    TDataModule2 shipPictures;
    std::optional<TForm_Map> mapForm;
    TProgram program;
    TMainForm &mainForm = program.Window();
    mapForm.emplace(MapOptionsFromSettings(NetworkDefaults::FromEnvironment()));
    // An open map window does not keep the tool running once the main window has closed.
    mapForm->setAttribute(Qt::WA_QuitOnClose, false);
    mainForm.AttachMap(*mapForm);
    auto *shipList = new TForm_ShipList(program.Targets(), shipPictures);
    shipList->SetMap(&*mapForm);
    mainForm.AttachShipList(shipList);
    mainForm.show();
    // The demo names the simulator's serial port; only ever honoured in loopback mode.
    const QString demoPort = qEnvironmentVariable("SVOX_DEMO_PORT");
    if (NetworkDefaults::FromEnvironment().Loopback() && !demoPort.isEmpty())
        mainForm.SelectComPort(demoPort);
    return app.exec();
}
