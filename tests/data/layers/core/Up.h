#include "uikit/Button.h"
#include "BuildSettings.h"
