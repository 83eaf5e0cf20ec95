/*
 * Checks the network once, during construction: if reachable, the configuration is requested
 * before auto-login; otherwise an alert is shown and nothing here tries again later.
 */
#include "browse/MainPageViewController.h"

#include "core/AlertViewHelper.h"
#include "core/BusiManager.h"
#include "core/NetTool.h"

MainPageViewController::MainPageViewController(QWidget *parent) : ViewController(parent)
{
    if (NetTool::isNetAvaiable()) {
        BusiManager::Instance().requestConfigData();
        BusiManager::Instance().startAutoLoginRequest();
    } else {
        AlertViewHelper::alertNetUnAvailable();
    }
}

MainPageViewController::~MainPageViewController() = default;
