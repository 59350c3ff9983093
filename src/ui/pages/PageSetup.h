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
        // The factory reset is done from the version popup only.
        HideSub(int(TSetupPage::FactoryReset));
    }

    // Puts a page into the frame of its sub-page.
    void Place(TSetupPage sub, QWidget *page)
    {
        auto *layout = new QVBoxLayout(Sub(int(sub)));
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(page);
    }
};
