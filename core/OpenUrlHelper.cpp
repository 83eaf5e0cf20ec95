/*
 * Tries the system opener first and shows a 1.2-second notice when that reports failure.
 */
#include "core/OpenUrlHelper.h"

#include "core/ProgressHUDHelper.h"
#include "platform/UrlOpener.h"

bool OpenUrlHelper::openUrl(const QUrl &url)
{
    if (UrlOpener::Instance().openUrl(url))
        return true;
    ProgressHUDHelper::showNotice(UrlOpener::notOpenedText(url), 1.2);
    return false;
}
