#pragma once
// "Diagnostics" (MainTab_Diagnostics) with its sub-pages in TabControl_Diagnostics.
#include "PageDiagGnss.h"
#include "PageSentData.h"
#include "PageTabs.h"

#include <QFormLayout>
#include <QLabel>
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
                     {"TabItem_Diagnostics_Radarscreen", "Radarscreen"}},
                    parent)
    {
        auto *status = new QFormLayout(Sub(0));
        FValidMMSI = new QLabel(Sub(0));
        FValidMMSI->setObjectName(QStringLiteral("Label_Status_ValidMMSI"));
        status->addRow(QStringLiteral("Valid MMSI"), FValidMMSI);

        FGnss = new TPageDiagGnss;
        Scrolled(1, FGnss);
        FSentData = new TPageSentData;
        Scrolled(2, FSentData);

        auto *received = new QVBoxLayout(Sub(3));
        auto *openShipList = new QPushButton(QStringLiteral("Open Shiplist"), Sub(3));
        openShipList->setObjectName(QStringLiteral("Button_ReceivedData_OpenShiplist"));
        received->addWidget(openShipList, 0, Qt::AlignLeft);
        received->addStretch();
    }

    // "OK" or "Not OK", from the MMSI reply.
    void SetValidMMSI(const QString &value) { FValidMMSI->setText(value); }

    // The GNSS and Sent Data tabs, for the line tasks and the clock that feed them.
    TPageDiagGnss &Gnss() const { return *FGnss; }
    TPageSentData &SentData() const { return *FSentData; }

private:
    // The tab's content scrolls rather than widen the window beyond its minimum size.
    void Scrolled(int sub, QWidget *content)
    {
        auto *scroll = new QScrollArea(Sub(sub));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setWidget(content);
        auto *layout = new QVBoxLayout(Sub(sub));
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(scroll);
    }

    QLabel *FValidMMSI;
    TPageDiagGnss *FGnss;
    TPageSentData *FSentData;
};
