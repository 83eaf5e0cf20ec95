#include "uikit/KitResources.h"

#include <QResource>

// The pictures' resource, uncompressed, in this library's read-only data (built from images.qrc).
extern "C" const unsigned char wandelo_images_rcc[];

void KitResources::init()
{
    // Registered in place: the resource system reads the bytes where they are, so a picture's
    // pixels are the program's own pages, not a copy.
    static const bool done = QResource::registerResource(wandelo_images_rcc);
    (void)done;
}
