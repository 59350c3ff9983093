#pragma once
// "Messenger" (MainTab_Messenger): three empty tabs; its button and status panel are hidden.
#include "PageTabs.h"

class TPageMessenger : public TPageTabs {
    Q_OBJECT
public:
    explicit TPageMessenger(QWidget *parent = nullptr)
        : TPageTabs("MainTab_Messenger", "TabControl_Messenger",
                    {{"TabItem_Messenger_1", ""}, {"TabItem_Messenger_2", ""}, {"TabItem_Messenger_3", ""}},
                    parent)
    {
    }
};
