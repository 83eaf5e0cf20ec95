#pragma once
// Its old place, for suites that still include it from here.
#include "support/OnlineTestSupport.h"
