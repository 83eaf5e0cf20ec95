#pragma once
#include "platform/ui/ViewController.h"

// The root screen of the navigation stack. Creating it starts the program's first service
// traffic: the business configuration and auto-login when the network is reachable, else the
// "网络不可用" alert.
class MainPageViewController final : public ViewController {
    Q_OBJECT
public:
    explicit MainPageViewController(QWidget *parent = nullptr);
    ~MainPageViewController() override;
};
