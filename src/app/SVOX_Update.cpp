// SVOX_Update: the firmware updater. One window, no command-line arguments.
#include "BootMain.h"
#include "ProgramInfo.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPalette>
#include <QStyleFactory>

namespace {

// A dark graphite look with light text, like the updater always had.
void ApplyGraphiteStyle(QApplication &app)
{
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x4A, 0x4D, 0x52));
    p.setColor(QPalette::WindowText, QColor(0xF0, 0xF0, 0xF0));
    p.setColor(QPalette::Base, QColor(0xFA, 0xFA, 0xFA));
    p.setColor(QPalette::Text, QColor(0x10, 0x10, 0x10));
    p.setColor(QPalette::Button, QColor(0x5E, 0x62, 0x68));
    p.setColor(QPalette::ButtonText, QColor(0xF0, 0xF0, 0xF0));
    p.setColor(QPalette::Highlight, QColor(0x8A, 0x9B, 0xB0));
    p.setColor(QPalette::HighlightedText, Qt::black);
    app.setPalette(p);
}

const char *const kUsage = "Usage: SVOX_Update\n"
                           "Updates the firmware of the Marivo AIS transponder over USB HID.\n"
                           "The program takes no arguments; it opens its window.\n"
                           "  --help     show this text\n"
                           "  --version  show the version\n"
                           "See the manual page SVOX_Update(1) for the device rights it needs.\n";

} // namespace

int main(int argc, char *argv[])
{
    // Answered before any window exists, so it works without a display.
    if (const auto status = ProgramInfo::Answer(argc, argv, "SVOX_Update", kUsage))
        return *status;
    QApplication app(argc, argv);
    QApplication::setApplicationVersion(QString::fromLatin1(ProgramInfo::Version()));
    // Lets the desktop match the window to the installed menu entry; its icon, installed in
    // the icon theme under the same name, is the window's too (none when run from a build).
    const QString desktopId = QStringLiteral("example.marivo.SVOX_Update");
    QApplication::setDesktopFileName(desktopId);
    QApplication::setWindowIcon(QIcon::fromTheme(desktopId));
    ApplyGraphiteStyle(app);
    try {
        TFormBoot form;
        form.show();
        return app.exec();
    } catch (const EHidError &e) {
        // Without the HID library there is nothing the updater can do.
        QMessageBox::critical(nullptr, QStringLiteral("Marivo Firmware Update"),
                              QString::fromStdString(e.what()));
        return 1;
    }
}
