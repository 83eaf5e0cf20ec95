// Reply entry points of the travel agencies ("lxs" and "lxs_show").
#include "core/RespondDataHelper.h"

#include "model/TravelAgencyDetailInfo.h"
#include "model/TravelAgencyList.h"

// The list is updated after the envelope and the object check have passed, so an error reply
// leaves the agencies already loaded in place.
int RespondDataHelper::parseRespondRequest(HttpRequest *request, TravelAgencyList *list)
{
    return parseObjectReply(request, "请求旅行社列表数据错误，Error Code: %d",
                            [list](const QJsonObject &o) { list->updateWithDictionary(o); });
}

// detail is captured as a plain pointer and used before the call returns, so it must be valid for
// the length of this call.
int RespondDataHelper::parseRespondRequest(HttpRequest *request, TravelAgencyDetailInfo *detail)
{
    return parseObjectReply(request, "请求旅行社详情页返回数据错误，Error Code: %d",
                            [detail](const QJsonObject &o) { detail->updateWithDictionary(o); });
}
