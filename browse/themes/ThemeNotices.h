#pragma once
#include <QString>

class HttpRequest;
class QWidget;
class UIContentViewMgrDelegate;

// The notices a themed-trip page shows over its view when its page did not come.
namespace ThemeNotices {

// A reply whose code is not ReplyOk: the busy service asks for a refresh ("刷新重试"), a
// theme without routes (ReplyNotFound) shows `noRoutesText`, another code `failedText` with
// the button "重试".
void showReplyFailure(UIContentViewMgrDelegate *owner, QWidget *view, int code, const QString &noRoutesText,
                      const QString &failedText);
// A request that failed: logged as "RequestFailed <name>", then the network failure notice.
void showRequestFailure(UIContentViewMgrDelegate *owner, QWidget *view, const HttpRequest &request,
                        const QString &name);

}
