/*
 * Shows at most one shared progress overlay, tracked by g_sharedHud, and separate timed notices
 * that leave it alone. The QPointer turns null by itself if the overlay is deleted elsewhere.
 */
#include "core/ProgressHUDHelper.h"

#include "core/NetTool.h"
#include "core/NoticeRecorder.h"
#include "platform/ui/OverlayHost.h"
#include "platform/ui/ProgressHUD.h"

#include <QPointer>

namespace {
// The one progress overlay now shown, or none.
QPointer<ProgressHUD> g_sharedHud;
}

void ProgressHUDHelper::showHUDViewForView(QWidget *view) { showHUDViewForView(view, QStringLiteral("加载中...")); }

void ProgressHUDHelper::showHUDViewForView(QWidget *view, const QString &text)
{
    // The old overlay goes before the view is checked, so a null view just hides it.
    hideHUD();
    if (!view)
        return;
    auto *hud = new ProgressHUD(view);
    hud->setMode(ProgressHUD::Mode::Indeterminate);
    hud->setLabelText(text);
    hud->show(true);
    g_sharedHud = hud;
}

void ProgressHUDHelper::hideHUD()
{
    if (!g_sharedHud)
        return;
    ProgressHUD *hud = g_sharedHud;
    // The shared pointer is emptied before the delete, so it never refers to an overlay being
    // destroyed.
    g_sharedHud = nullptr;
    delete hud;
}

void ProgressHUDHelper::showNetError()
{
    showNotice(NetTool::isNetAvaiable() ? QStringLiteral("网络不给力哦，请稍后重试") : QStringLiteral("无可用网络连接，请检查后重试"),
               1.0);
}

void ProgressHUDHelper::showNotice(const QString &text, double duration)
{
    // Recorded before the window check, so a notice is listed even with no window to show it.
    NoticeRecorder::Instance().record(text, duration);
    QWidget *window = OverlayHost::window();
    if (!window)
        return;
    ProgressHUD::showTextAddedTo(window, text, duration);
}
