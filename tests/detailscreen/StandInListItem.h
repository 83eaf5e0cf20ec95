#pragma once
// Its old place, for suites that still include it from here.
#include "browse/detail/StandInListItem.h"
