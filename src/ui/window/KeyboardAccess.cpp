#include "KeyboardAccess.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QShortcut>
#include <QTabWidget>
#include <QTextEdit>

namespace {
// A field where Enter means "done": a text field, a list box or a number box (or a text
// field inside one of them).
bool IsField(const QWidget *w)
{
    for (int depth = 0; w && depth < 2; ++depth, w = w->parentWidget())
        if (qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w) ||
            qobject_cast<const QAbstractSpinBox *>(w))
            return true;
    return false;
}

void ClickIfUsable(QAbstractButton *button)
{
    // The busy lock and the hidden pages' buttons hold for the keyboard as for the mouse.
    if (button->isVisible() && button->isEnabled())
        button->click();
}
} // namespace

TKeyboardAccess::TKeyboardAccess(QWidget &window, QTabWidget &pages, const QList<TButtonKey> &buttons)
    : QObject(&window), FPages(pages)
{
    setObjectName(QStringLiteral("KeyboardAccess"));
    // The page area's tab bar is hidden: as a Tab stop it would hand the focus to a widget that
    // cannot take it, and Tab would stay where it is.
    pages.setFocusPolicy(Qt::NoFocus);
    for (const TButtonKey &b : buttons) {
        auto *shortcut = new QShortcut(b.Key, &window);
        QAbstractButton *button = b.Button;
        connect(shortcut, &QShortcut::activated, button, [button] { ClickIfUsable(button); });
        button->setToolTip(
            QStringLiteral("%1 (%2)").arg(button->text(), b.Key.toString(QKeySequence::NativeText)));
    }
    auto *save = new QShortcut(QKeySequence(SaveKey), &window);
    connect(save, &QShortcut::activated, this, &TKeyboardAccess::ClickShownSave);
    // Enter that a field leaves unused travels up to the page area.
    pages.installEventFilter(this);
}

void TKeyboardAccess::ReleaseTabKey(QWidget &root)
{
    for (QAbstractItemView *view : root.findChildren<QAbstractItemView *>())
        view->setTabKeyNavigation(false);
    for (QPlainTextEdit *log : root.findChildren<QPlainTextEdit *>())
        if (log->isReadOnly())
            log->setTabChangesFocus(true);
    for (QTextEdit *text : root.findChildren<QTextEdit *>())
        if (text->isReadOnly())
            text->setTabChangesFocus(true);
}

QAbstractButton *TKeyboardAccess::ShownSave() const
{
    static const QRegularExpression saveName(QStringLiteral("^Button_\\w+_Save$"));
    QWidget *page = FPages.currentWidget();
    if (!page)
        return nullptr;
    for (QAbstractButton *button : page->findChildren<QAbstractButton *>(saveName))
        if (button->isVisible() && button->isEnabled())
            return button;
    return nullptr;
}

bool TKeyboardAccess::ClickShownSave()
{
    QAbstractButton *save = ShownSave();
    if (!save)
        return false;
    save->click();
    return true;
}

bool TKeyboardAccess::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &FPages && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if (enter && mods == Qt::NoModifier && IsField(FPages.window()->focusWidget()) && ClickShownSave()) {
            event->accept();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
