// Reply entry points of the themed trips ("zhutiyou_index" and "zhutiyou_detail").
#include "core/RespondDataHelper.h"

#include "model/ThemeCategoryList.h"
#include "model/ThemeTripObject.h"
#include "model/ThemeTripSpecial.h"
#include "platform/Log.h"

int RespondDataHelper::parseRespondRequest(HttpRequest *request, ThemeCategoryList *list)
{
    RespondDataRoot root;
    int code = parseRespondRequest(request, root);
    // The category reply's root is an array; an object without an error code is the wrong shape.
    if (code == 0 && !root.rootDictionary.isArray())
        code = ReplyWrongShape;
    if (code != 0) {
        Log::write(QStringLiteral("请求主题游列表出错，Error Code: %1").arg(code));
        return code;
    }
    list->updateListWithDictionary(root.rootDictionary);
    return 0;
}

int RespondDataHelper::parseRespondRequest(HttpRequest *request, ThemeTripObject *theme)
{
    return parseObjectReply(request, "请求主题游数据出错，Error Code: %d",
                            [theme](const QJsonObject &o) { theme->updateThemeWithDictionary(o); });
}

int RespondDataHelper::parseRespondRequest(HttpRequest *request, ThemeTripSpecial *special)
{
    return parseObjectReply(request, "请求主题游专题数据出错，Error Code: %d",
                            [special](const QJsonObject &o) { special->updateThemeSpecialWithDictionary(o); });
}
