#pragma once
// A page made of named sub-pages (Advanced Settings, Diagnostics, Messenger). Sub-pages that
// later work fills start as empty frames with their names.
#include <QTabWidget>
#include <QWidget>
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

    QTabWidget *Tabs() const { return fTabs; }
    QWidget *Sub(int index) const { return fTabs->widget(index); }

    // The tab's style name: "tabitemstyle_Active" for the one shown, "tabitemstyle" otherwise.
    QString TabStyle(int index) const;

private:
    void StyleTabs();
    QTabWidget *fTabs;
};
