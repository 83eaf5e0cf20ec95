#include "uikit/KitResources.h"

#include <QtGlobal>

// Outside any namespace, as Q_INIT_RESOURCE requires.
static void initKitImages() { Q_INIT_RESOURCE(images); }

void KitResources::init()
{
    static const bool done = (initKitImages(), true);
    (void)done;
}
