#include "core/BusiDataDefine.h"

#include "core/RespondDataHelper.h"
#include "platform/AppContext.h"

BusiDataDefine &BusiDataDefine::Instance() { return AppContext::instance().single<BusiDataDefine>(); }

int RespondDataHelper::parseRespondRequest(HttpRequest *request, BusiDataDefine *config)
{
    return parseObjectReply(request, "请求配置信息错误, Error code: %d",
                            [config](const QJsonObject &o) { config->updateWithRootDict(o); });
}
