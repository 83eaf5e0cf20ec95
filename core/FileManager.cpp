/*
 * Both folders are looked up through the application context on each call, so no path is cached
 * here.
 */
#include "core/FileManager.h"

#include "platform/AppContext.h"

QString FileManager::documentsDirectory() { return AppContext::instance().paths().documents(); }

QString FileManager::cachesDirectory() { return AppContext::instance().paths().caches(); }
