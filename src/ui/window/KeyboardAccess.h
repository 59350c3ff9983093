#pragma once
// The main window at the keyboard: a shortcut for each navigation button and for the Save of
// the page shown, Enter in a field saves where that page offers a Save, and Tab leaves lists,
// grids and logs (arrows move inside them) so the Tab chain runs through the navigation and the
// page shown and back without getting caught.
#include <QKeySequence>
#include <QList>
#include <QObject>

class QAbstractButton;
class QTabWidget;
class QWidget;

class TKeyboardAccess : public QObject {
    Q_OBJECT
public:
    struct TButtonKey {
        QAbstractButton *Button;
        QKeySequence Key;
    };
    static constexpr auto SaveKey = QKeySequence::Save;

    // `pages`: the page area; its shown page's button named Button_<page>_Save is its Save.
    TKeyboardAccess(QWidget &window, QTabWidget &pages, const QList<TButtonKey> &buttons);

    // Lists, grids and logs give Tab back to the chain; once all pages exist.
    static void ReleaseTabKey(QWidget &root);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The visible, enabled Save of the page shown, or none.
    QAbstractButton *ShownSave() const;
    bool ClickShownSave();

    QTabWidget &FPages;
};
