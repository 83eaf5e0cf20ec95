#include "BuildSettings.h"
#include "core/Config.h"
