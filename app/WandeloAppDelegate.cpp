#include "app/WandeloAppDelegate.h"

#include "core/BusiManager.h"
#include "core/NetTool.h"
#include "platform/AppContext.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

WandeloAppDelegate::WandeloAppDelegate() = default;

WandeloAppDelegate::~WandeloAppDelegate() = default;

void WandeloAppDelegate::didFinishLaunching()
{
    window_ = std::make_unique<QWidget>();
    window_->resize(320, 480);
    window_->setWindowTitle(QStringLiteral("Wandelo"));
    window_->show();

    if (NetTool::isNetAvaiable()) {
        BusiManager::Instance().requestConfigData();
        BusiManager::Instance().startAutoLoginRequest();
    }

    const int quitAfter = AppContext::instance().setting(QStringLiteral("quit-after")).toInt();
    if (quitAfter > 0)
        QTimer::singleShot(quitAfter * 1000, qApp, &QApplication::quit);
}
