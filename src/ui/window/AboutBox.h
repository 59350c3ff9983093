#pragma once
// "About": the program and its version, the Qt version it runs on, and the licences of the data
// it carries (the flag pictures and the offline base map).
#include <QDialog>

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    static constexpr auto Title = "About";

    // `program`: the program's name with its version, as the main window's caption shows it.
    TAboutBox(const QString &program, QWidget *parent);
};
