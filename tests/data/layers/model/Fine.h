#include "platform/AppContext.h"
