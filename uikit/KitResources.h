#pragma once

// Registers the program's pictures (":/images/", built into this library) with the resource
// system. The kit's own widgets call it before they look a picture up; the application calls
// it at launch so that every screen finds its pictures.
class KitResources final {
public:
    static void init();
};
