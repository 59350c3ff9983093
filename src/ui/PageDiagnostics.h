#pragma once
// "Diagnostics" (MainTab_Diagnostics) with its sub-pages in TabControl_Diagnostics.
#include "PageDiagStatus.h"
#include "PageTabs.h"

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
        auto *status = new QVBoxLayout(Sub(0));
        FStatus = new TPageDiagStatus(Sub(0));
        status->addWidget(FStatus);

        auto *received = new QVBoxLayout(Sub(3));
        auto *openShipList = new QPushButton(QStringLiteral("Open Shiplist"), Sub(3));
        openShipList->setObjectName(QStringLiteral("Button_ReceivedData_OpenShiplist"));
        connect(openShipList, &QPushButton::clicked, this, &TPageDiagnostics::OpenShipList);
        received->addWidget(openShipList, 0, Qt::AlignLeft);
        received->addStretch();
    }

    // "OK" or "Not OK", from the MMSI reply.
    void SetValidMMSI(const QString &value) { FStatus->SetValidMMSI(value); }
    TPageDiagStatus &Status() { return *FStatus; }

signals:
    // "Open Shiplist" on "Received Data".
    void OpenShipList();

private:
    TPageDiagStatus *FStatus;
};
