#pragma once
// A page made of named sub-pages (Advanced Settings, Diagnostics, Messenger). Sub-pages that
// later work fills start as empty frames with their names.
#include <QTabWidget>
#include <QWidget>
#include <functional>
#include <initializer_list>

class TPageTabs : public QWidget {
    Q_OBJECT
public:
    struct TSub {
        const char *objectName;
        const char *caption;
    };
    TPageTabs(const char *pageName, const char *tabsName, std::initializer_list<TSub> subs,
              QWidget *parent = nullptr);

    // The index of the sub-page shown, and showing another.
    int CurrentSub() const { return FTabs->currentIndex(); }
    void ShowSub(int index) { FTabs->setCurrentIndex(index); }
    // Asked before another sub-page is shown, with the index shown and the one wanted; false
    // keeps the sub-page shown (and SubChanged is not emitted).
    void SetLeaveCheck(std::function<bool(int from, int to)> check) { FLeaveCheck = std::move(check); }

signals:
    // Another sub-page is shown (its tabs are styled already).
    void SubChanged(int index);

protected:
    // The frame of sub-page `index`, for the page that fills it.
    QWidget *Sub(int index) const { return FTabs->widget(index); }
    // The caption of its tab.
    QString SubCaption(int index) const { return FTabs->tabText(index); }
    // The bar of the sub-pages' tabs.
    QTabBar &TabBar() const { return *FTabs->tabBar(); }
    // Takes the tab of a sub-page out of sight; the sub-page keeps its index.
    void HideSub(int index) { FTabs->setTabVisible(index, false); }

private:
    // Gives each tab its style name: "tabitemstyle_Active" for the one shown, "tabitemstyle"
    // for the others.
    void StyleTabs();
    void TabChanged(int index);
    QTabWidget *FTabs;
    std::function<bool(int, int)> FLeaveCheck;
    int FShown = 0;
};
