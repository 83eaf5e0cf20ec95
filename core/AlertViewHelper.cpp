/*
 * Shows one-button alerts; the fixed network alert goes through the same helper that takes any
 * message and title.
 */
#include "core/AlertViewHelper.h"

#include "platform/ui/AlertView.h"

void AlertViewHelper::alertNetUnAvailable()
{
    alertErrorText(QStringLiteral("请连接到移动网或WIFI"), QStringLiteral("网络不可用"));
}

void AlertViewHelper::alertErrorText(const QString &message, const QString &title)
{
    auto *alert = new AlertView(title, message, nullptr, QStringLiteral("我知道了"));
    alert->show();
}
