/*
 * Applies the share rules from a plain configuration file, so a short, malformed or non-object
 * body gives -1 and leaves config as it was.
 */
#include "core/RespondDataHelper.h"

#include "core/ShareConfig.h"

int RespondDataHelper::parseRespondRequest(HttpRequest *request, ShareConfig *config)
{
    return parseConfigFile(request, [config](const QJsonObject &dict) { config->updateWithRemoteRuleDict(dict); });
}
