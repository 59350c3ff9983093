// SVOX_Update: the firmware updater. One window, no command-line arguments.
#include "BootMain.h"

#include <QApplication>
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

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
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
