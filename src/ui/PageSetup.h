#pragma once
// "Advanced Settings" (MainTab_Setup) with its sub-pages in TabControl_Setup.
#include "PageTabs.h"
#include "uMR_ExchangeIntf.h"

#include <QVBoxLayout>

class TPageSetup : public TPageTabs {
    Q_OBJECT
public:
    explicit TPageSetup(QWidget *parent = nullptr)
        : TPageTabs("MainTab_Setup", "TabControl_Setup",
                    {{"TabItem_Setup_Interfaces", "Interfaces"},
                     {"TabItem_Setup_Transmitter", "AIS-Transmitter"},
                     {"TabItem_Setup_CPA", "CPA"},
                     {"TabItem_Setup_Anchor", "Anchor"},
                     {"TabItem_Setup_Flash", "Flash Memory"},
                     {"TabItem_Setup_WiFi", "WiFi"},
                     {"TabItem_Setup_FactoryReset", "Factory Reset"}},
                    parent)
    {
    }

    // Puts a page into its sub-page frame, which then owns it.
    void SetSubContent(TSetupPage sub, QWidget *content)
    {
        auto *layout = new QVBoxLayout(Sub(int(sub)));
        layout->addWidget(content);
    }
};
