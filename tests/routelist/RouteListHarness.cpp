// Its old place, for build lists that still name it.
#include "browse/routelist/RouteListHarness.cpp"
