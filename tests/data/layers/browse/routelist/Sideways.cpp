#include "user/account/LoginViewController.h"
#include "RouteListCell.h"
#include "../../app/WandeloAppDelegate.h"
