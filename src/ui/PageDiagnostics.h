#pragma once
// "Diagnostics" (MainTab_Diagnostics) with its sub-pages in TabControl_Diagnostics.
#include "PageDiagGnss.h"
#include "PageSentData.h"
#include "PageTabs.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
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

        FGnss = new TPageDiagGnss(Sub(1));
        (new QVBoxLayout(Sub(1)))->addWidget(FGnss);
        FSentData = new TPageSentData(Sub(2));
        (new QVBoxLayout(Sub(2)))->addWidget(FSentData);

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
    QLabel *FValidMMSI;
    TPageDiagGnss *FGnss;
    TPageSentData *FSentData;
};
