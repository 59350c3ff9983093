#include "UiPictures.h"

#include <mutex>

// At global scope: the resource's registration function is declared where this is called.
static void RegisterResources()
{
    Q_INIT_RESOURCE(ui);
}

void UiPictures::Load()
{
    static std::once_flag once;
    std::call_once(once, RegisterResources);
}

QIcon UiPictures::WindowIcon()
{
    Load();
    return QIcon(QString::fromLatin1(AppIcon));
}
