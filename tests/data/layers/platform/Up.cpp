#include "browse/routelist/RouteListViewController.h"
