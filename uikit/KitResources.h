#pragma once

// Registers the program's pictures (":/images/", built into this library) with the resource
// system, once: the application calls it at launch, before any screen or kit widget looks a
// picture up (tests do so with their context).
class KitResources final {
public:
    static void init();
};
