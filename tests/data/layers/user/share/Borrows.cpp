#include "../more/MoreCellStyle.h"
#include "user/account/LoginViewController.h"
