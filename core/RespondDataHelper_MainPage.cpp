// Parse entry points of the main page's replies: the ads list and the version file.
#include "core/RespondDataHelper.h"

#include "core/UpdateInfo.h"
#include "model/MainPageAdList.h"
#include "platform/Log.h"

// The ads come as an array root, which parseObjectReply would refuse with -1, so the envelope is
// read directly here.
int RespondDataHelper::parseRespondRequest(HttpRequest *request, MainPageAdList *list)
{
    RespondDataRoot root;
    const int code = parseRespondRequest(request, root);
    if (code != ReplyOk) {
        Log::write(QStringLiteral("请求首页广告数据错误, Error code: %1").arg(code));
        return code;
    }
    // An object without "error" passes the envelope as 0 and is turned into -1 here, leaving the
    // list as it was.
    if (!root.rootDictionary.isArray())
        return ReplyWrongShape;
    list->updateWithDictArray(root.rootDictionary.toArray());
    return 0;
}

// The version file has no envelope: an "error" key in it is not examined, and a failure of any
// kind gives -1.
int RespondDataHelper::parseFetchUpdVersionInfoRequest(HttpRequest *request, UpdateInfo *info)
{
    return parseConfigFile(request, [info](const QJsonObject &dict) { info->updateWithRemoteVersionInfoDict(dict); });
}
