// Its old place, for build lists that still name it; the helpers are in the test support library.
#include "support/OnlineTestSupport.h"
