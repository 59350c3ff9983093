#pragma once
// "Diagnostics" (MainTab_Diagnostics) with its sub-pages in TabControl_Diagnostics.
#include "CompactTabs.h"
#include "PageCheck.h"
#include "PageDiagGnss.h"
#include "PageDiagStatus.h"
#include "PageNmeaMonitor.h"
#include "PageSentData.h"
#include "PageTabs.h"

#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

class TPageDiagnostics : public TPageTabs {
    Q_OBJECT
public:
    explicit TPageDiagnostics(QWidget *parent = nullptr)
        : TPageTabs("MainTab_Diagnostics", "TabControl_Diagnostics",
                    {{"TabItem_Diagnostics_Status", "Status"},
                     {"TabItem_Diagnostics_GNSS", "GNSS"},
                     {"TabItem_Diagnostics_SentData", "Sent Data"},
                     {"TabItem_Diagnostics_ReceivedData", "Received Data"},
                     {"TabItem_Diagnostics_Radarscreen", "Radarscreen"},
                     // Short enough that all seven captions show in the smallest window,
                     // with compact tabs.
                     {"TabItem_Diagnostics_NmeaMonitor", "Monitor"},
                     {"TabItem_Diagnostics_Check", "Check"}},
                    parent)
    {
        CompactTabs(TabBar());
        FStatus = new TPageDiagStatus;
        Scrolled(0, FStatus);
        FGnss = new TPageDiagGnss;
        Scrolled(1, FGnss);
        FSentData = new TPageSentData;
        Scrolled(2, FSentData);

        auto *received = new QVBoxLayout(Sub(3));
        auto *openShipList = new QPushButton(QStringLiteral("Open Shiplist"), Sub(3));
        openShipList->setObjectName(QStringLiteral("Button_ReceivedData_OpenShiplist"));
        connect(openShipList, &QPushButton::clicked, this, &TPageDiagnostics::OpenShipList);
        received->addWidget(openShipList, 0, Qt::AlignLeft);
        received->addStretch();

        FCheck = new TPageCheck;
        Scrolled(6, FCheck);

        FNmeaMonitor = new TPageNmeaMonitor(Sub(5));
        auto *monitor = new QVBoxLayout(Sub(5));
        monitor->setContentsMargins(0, 0, 0, 0);
        monitor->addWidget(FNmeaMonitor);
    }

    // "OK" or "Not OK", from the MMSI reply.
    void SetValidMMSI(const QString &value) { FStatus->SetValidMMSI(value); }
    // The tabs, for the line tasks and the clock that feed them.
    TPageDiagStatus &Status() { return *FStatus; }
    TPageDiagGnss &Gnss() const { return *FGnss; }
    TPageSentData &SentData() const { return *FSentData; }
    TPageNmeaMonitor &NmeaMonitor() const { return *FNmeaMonitor; }
    TPageCheck &Check() const { return *FCheck; }

signals:
    // "Open Shiplist" on "Received Data".
    void OpenShipList();

private:
    // The tab's content scrolls rather than widen the window beyond its minimum size. The
    // scroll area is a Tab stop (arrows scroll a tab that holds text only): it speaks the tab's
    // caption.
    void Scrolled(int sub, QWidget *content)
    {
        auto *scroll = new QScrollArea(Sub(sub));
        scroll->setAccessibleName(SubCaption(sub));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setWidget(content);
        auto *layout = new QVBoxLayout(Sub(sub));
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(scroll);
    }

    TPageDiagStatus *FStatus;
    TPageDiagGnss *FGnss;
    TPageSentData *FSentData;
    TPageNmeaMonitor *FNmeaMonitor;
    TPageCheck *FCheck;
};
