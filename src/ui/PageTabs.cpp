#include "PageTabs.h"

#include <QTabBar>
#include <QVBoxLayout>

TPageTabs::TPageTabs(const char *pageName, const char *tabsName, std::initializer_list<TSub> subs,
                     QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QString::fromLatin1(pageName));
    fTabs = new QTabWidget(this);
    fTabs->setObjectName(QString::fromLatin1(tabsName));
    for (const TSub &sub : subs) {
        auto *frame = new QWidget(fTabs);
        frame->setObjectName(QString::fromLatin1(sub.objectName));
        fTabs->addTab(frame, QString::fromUtf8(sub.caption));
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fTabs);
    StyleTabs();
    connect(fTabs, &QTabWidget::currentChanged, this, &TPageTabs::StyleTabs);
    connect(fTabs, &QTabWidget::currentChanged, this, &TPageTabs::SubChanged);
}

void TPageTabs::StyleTabs()
{
    for (int i = 0; i < fTabs->count(); ++i)
        fTabs->tabBar()->setTabData(i, i == fTabs->currentIndex() ? QStringLiteral("tabitemstyle_Active")
                                                                  : QStringLiteral("tabitemstyle"));
}
