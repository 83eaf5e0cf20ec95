/*
 * The answer comes from the application context's reachability object at the moment of the call;
 * no state is kept here.
 */
#include "core/NetTool.h"

#include "platform/AppContext.h"

bool NetTool::isNetAvaiable() { return AppContext::instance().reachability().isReachable(); }
