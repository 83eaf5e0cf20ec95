// Reply entry points of the route lists ("xianlu" and its filter options).
#include "core/RespondDataHelper.h"

#include "model/WandeloList.h"
#include "model/WandeloPickInfo.h"

// A paging code such as 501 comes back as the result without the list being touched, so routes
// already loaded stay.
int RespondDataHelper::parseRespondRequest(HttpRequest *request, WandeloList *list)
{
    return parseObjectReply(request, "请求线路列表错误, Error code: %d",
                            [list](const QJsonObject &o) { list->updateWithDictionary(o); });
}

// The options are replaced or merged by the model itself; this step just makes sure it receives an
// object from a reply with code 0.
int RespondDataHelper::parseRespondRequest(HttpRequest *request, WandeloPickInfo *pickInfo)
{
    return parseObjectReply(request, "请求线路列表筛选、排序信息错误，Error Code: %d",
                            [pickInfo](const QJsonObject &o) { pickInfo->updateWithDictionary(o); });
}
