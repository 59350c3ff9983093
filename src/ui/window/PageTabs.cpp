/*
 * Builds a tab widget of empty named frames, one per TSub, and keeps the shown index in FShown so
 * that a refused change can be undone. TabChanged asks FLeaveCheck, then either snaps back
 * silently or accepts the change, restyles the tabs and emits SubChanged.
 */
#include "PageTabs.h"

#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

TPageTabs::TPageTabs(const char *pageName, const char *tabsName, std::initializer_list<TSub> subs,
                     QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QString::fromLatin1(pageName));
    FTabs = new QTabWidget(this);
    FTabs->setObjectName(QString::fromLatin1(tabsName));
    for (const TSub &sub : subs) {
        auto *frame = new QWidget(FTabs);
        frame->setObjectName(QString::fromLatin1(sub.objectName));
        FTabs->addTab(frame, QString::fromUtf8(sub.caption));
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FTabs);
    // The first added tab becomes current, so FShown starts at 0, or at -1 when subs is empty.
    FShown = FTabs->currentIndex();
    StyleTabs();
    connect(FTabs, &QTabWidget::currentChanged, this, &TPageTabs::TabChanged);
}

void TPageTabs::TabChanged(int index)
{
    // Without a check, or when the index did not change, the move is accepted.
    if (FLeaveCheck && index != FShown && !FLeaveCheck(FShown, index)) {
        // Back to the sub-page shown, unseen by those who follow the sub-page.
        const QSignalBlocker quiet(FTabs);
        // Signals are blocked, so this setCurrentIndex does not re-enter TabChanged.
        FTabs->setCurrentIndex(FShown);
        return;
    }
    FShown = index;
    StyleTabs();
    emit SubChanged(index);
}

void TPageTabs::StyleTabs()
{
    for (int i = 0; i < FTabs->count(); ++i)
        FTabs->tabBar()->setTabData(i, i == FTabs->currentIndex() ? QStringLiteral("tabitemstyle_Active")
                                                                  : QStringLiteral("tabitemstyle"));
}
