#include "core/ProgressHUDHelper.h"

#include "core/NetTool.h"
#include "core/NoticeRecorder.h"

void ProgressHUDHelper::showHUDViewForView(QWidget *view) { showHUDViewForView(view, QStringLiteral("加载中...")); }

void ProgressHUDHelper::showHUDViewForView(QWidget *, const QString &) {}

void ProgressHUDHelper::hideHUD() {}

void ProgressHUDHelper::showNetError()
{
    showNotice(NetTool::isNetAvaiable() ? QStringLiteral("网络不给力哦，请稍后重试") : QStringLiteral("无可用网络连接，请检查后重试"),
               1.0);
}

void ProgressHUDHelper::showNotice(const QString &text, double duration)
{
    NoticeRecorder::Instance().record(text, duration);
}
