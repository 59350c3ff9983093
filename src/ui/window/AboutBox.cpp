/*
 * Builds the About dialog: the window icon and the program's name in a larger bold font, a
 * read-only text of licence notes, and one Close button. The notes are three resource files joined
 * under headings with dashed rules between them, followed by a line naming the Qt version the
 * program runs on.
 */
#include "AboutBox.h"

#include "UiPictures.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QString Resource(const char *path)
{
    QFile file(QString::fromLatin1(path));
    // A resource that cannot be opened gives an empty text, so its heading still shows with
    // nothing under it.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    // The notes are wrapped for a terminal; the box wraps them to its own width.
    QStringList paragraphs = QString::fromUtf8(file.readAll()).trimmed().split(QStringLiteral("\n\n"));
    // For example "a\nb\n\nc" becomes "a b\n\nc": single line breaks turn into spaces, and blank
    // lines stay paragraph breaks.
    for (QString &paragraph : paragraphs)
        paragraph.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return paragraphs.join(QStringLiteral("\n\n"));
}

QString Licences()
{
    const QString rule(QStringLiteral("\n\n") + QString(60, QLatin1Char('-')) + QStringLiteral("\n\n"));
    return QStringLiteral("Flag pictures\n\n") + Resource(UiPictures::FlagsReadme) + QStringLiteral("\n\n") +
           Resource(UiPictures::FlagsLicence) + rule + QStringLiteral("Base map\n\n") +
           Resource(UiPictures::MapReadme) + rule +
           QStringLiteral("Built with Qt %1 (LGPL version 3); see https://www.qt.io/licensing/.")
               .arg(QString::fromLatin1(qVersion()));
}
} // namespace

TAboutBox::TAboutBox(const QString &program, QWidget *parent) : QDialog(parent)
{
    UiPictures::Load();
    setObjectName(QStringLiteral("Popup_About"));
    setWindowTitle(QString::fromLatin1(Title));
    setWindowModality(Qt::WindowModal);

    auto *icon = new QLabel(this);
    icon->setPixmap(UiPictures::WindowIcon().pixmap(QSize(48, 48)));
    auto *name = new QLabel(program, this);
    name->setObjectName(QStringLiteral("Label_About_Program"));
    QFont big = name->font();
    big.setPointSizeF(big.pointSizeF() * 1.3);
    big.setBold(true);
    name->setFont(big);
    auto *head = new QHBoxLayout;
    head->addWidget(icon);
    head->addWidget(name, 1);

    auto *caption = new QLabel(QStringLiteral("Licences of the data this program carries:"), this);
    auto *licences = new QPlainTextEdit(Licences(), this);
    licences->setObjectName(QStringLiteral("Memo_About_Licences"));
    licences->setReadOnly(true);
    // Tab leaves the text instead of being typed into it, so the keyboard can reach the Close
    // button.
    licences->setTabChangesFocus(true);
    caption->setBuddy(licences);
    licences->setAccessibleName(caption->text());

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("Button_About_Close"));
    // Close rejects the dialog, the same path that Escape takes.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(caption);
    layout->addWidget(licences, 1);
    layout->addWidget(buttons);
    resize(560, 420);
}
