#include "platform/Log.h"
#include "model/WandeloInfo.h"
