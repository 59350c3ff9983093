/*
 * Builds a page around a tab widget with one empty named frame per sub-page, in the order given,
 * and keeps each tab's style data in step with the current tab.
 */
#include "PageTabs.h"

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
    // Styles the tabs once here, because the connections below only see later changes of the
    // current tab.
    StyleTabs();
    connect(FTabs, &QTabWidget::currentChanged, this, &TPageTabs::StyleTabs);
    // Slots run in connection order, so anything listening to SubChanged sees the new tab already
    // styled.
    connect(FTabs, &QTabWidget::currentChanged, this, &TPageTabs::SubChanged);
}

void TPageTabs::StyleTabs()
{
    // The current tab gets "tabitemstyle_Active" as its tab data and every other tab gets
    // "tabitemstyle".
    for (int i = 0; i < FTabs->count(); ++i)
        FTabs->tabBar()->setTabData(i, i == FTabs->currentIndex() ? QStringLiteral("tabitemstyle_Active")
                                                                  : QStringLiteral("tabitemstyle"));
}
