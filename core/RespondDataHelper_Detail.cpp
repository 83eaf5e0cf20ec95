// Reply entry points of the route detail ("xianlu_show") and the online favourites ("favorites").
#include "core/RespondDataHelper.h"

#include "core/UserInfo.h"
#include "model/WandeloFavList.h"
#include "model/WandeloFavListLocal.h"
#include "model/WandeloInfoDetail.h"

// A code such as 207 (ReplyRouteExpired) is returned before the update, so the detail keeps its
// earlier content.
int RespondDataHelper::parseRespondRequest(HttpRequest *request, WandeloInfoDetail *detail)
{
    return parseObjectReply(request, "求线路详情页错误，Error Code: %d",
                            [detail](const QJsonObject &o) { detail->updateWithDictionary(o); });
}

int RespondDataHelper::parseRespondRequest(HttpRequest *request, WandeloFavList *list)
{
    return parseObjectReply(request, "解析返回的 收藏列表出错，Error Code: %d", [list](const QJsonObject &o) {
        // The local favourites and the uid are fetched inside the callback, so they are those
        // current when the reply is parsed, not when the request was sent.
        list->reloadDataWithDictionary(o, WandeloFavListLocal::Instance(), UserInfo::Instance().uid);
    });
}
