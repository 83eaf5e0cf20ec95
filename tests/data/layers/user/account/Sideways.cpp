#include "browse/detail/RouteDetailHandOver.h"
#include "uikit/Button.h"
