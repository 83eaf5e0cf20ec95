/*
 * Keeps one maker function per screen; a slot never filled yields an empty function, which make()
 * turns into null.
 */
#include "browse/mainpage/MainPageHandOver.h"

#include "platform/AppContext.h"

MainPageHandOver &MainPageHandOver::Instance() { return AppContext::instance().single<MainPageHandOver>(); }

ViewController *MainPageHandOver::make(Screen screen) const
{
    const Factory factory = factories_.value(screen);
    return factory ? factory() : nullptr;
}

void MainPageHandOver::set(Screen screen, Factory factory) { factories_.insert(screen, std::move(factory)); }
