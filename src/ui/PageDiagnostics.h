#pragma once
// "Diagnostics" (MainTab_Diagnostics) with its sub-pages in TabControl_Diagnostics.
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

        auto *received = new QVBoxLayout(Sub(3));
        auto *openShipList = new QPushButton(QStringLiteral("Open Shiplist"), Sub(3));
        openShipList->setObjectName(QStringLiteral("Button_ReceivedData_OpenShiplist"));
        connect(openShipList, &QPushButton::clicked, this, &TPageDiagnostics::OpenShipList);
        received->addWidget(openShipList, 0, Qt::AlignLeft);
        received->addStretch();
    }

    // "OK" or "Not OK", from the MMSI reply.
    void SetValidMMSI(const QString &value) { FValidMMSI->setText(value); }

signals:
    // "Open Shiplist" on "Received Data".
    void OpenShipList();

private:
    QLabel *FValidMMSI;
};
