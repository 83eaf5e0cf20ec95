#include "browse/mainpage/MainPageViewController.h"
#include "user/account/LoginViewController.h"
