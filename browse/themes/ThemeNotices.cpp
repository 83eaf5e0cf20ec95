/*
 * Chooses the notice for a page that did not load and hands it to UIContentViewMgr. The functions
 * keep no state; the calling page supplies itself as owner, its view and its own wording.
 */
#include "browse/themes/ThemeNotices.h"

#include "core/ReplyCode.h"
#include "platform/HttpRequest.h"
#include "platform/Log.h"
#include "uikit/NoticeStatus.h"
#include "uikit/UIContentViewMgr.h"

namespace ThemeNotices {

void showReplyFailure(UIContentViewMgrDelegate *owner, QWidget *view, int code, const QString &noRoutesText,
                      const QString &failedText)
{
    if (isBusyReply(code))
        UIContentViewMgr::updateContentViewWith(NoticeUnknownError, owner, view, QStringLiteral("刷新重试"));
    else if (code == ReplyNotFound)
        UIContentViewMgr::updateContentViewWith(NoticeUnknownError, owner, view, noRoutesText);
    else
        UIContentViewMgr::updateContentViewWith(NoticeUnknownError, owner, view, failedText, QStringLiteral("重试"));
}

void showRequestFailure(UIContentViewMgrDelegate *owner, QWidget *view, const HttpRequest &request,
                        const QString &name)
{
    // The three-argument arg() fills all the places in one pass, so a percent sequence in the URL
    // is not mistaken for a place marker.
    Log::write(QStringLiteral("RequestFailed <%1>: error=%2  url=%3")
                   .arg(name, request.errorText(), Log::safeUrl(request.url())));
    UIContentViewMgr::updateContentViewWith(NoticeNetworkFailure, owner, view);
}

}
