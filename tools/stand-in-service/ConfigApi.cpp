// ios_config: API tokens and the business configuration.
#include "StandInApis.h"
#include "StandInService.h"

namespace {

// form POST "username", "password" (the API account and its digest)
StandInReply getToken(const StandInCall &call)
{
    StandInService &service = *call.service;
    // The account is checked before a token is issued, so a refused login leaves no token behind.
    if (!service.checkApiAccount(call.field(QStringLiteral("username")), call.field(QStringLiteral("password"))))
        return StandInReply::error(StandInCode::WrongApiAccount);
    const QString token = service.issueToken();
    // The expiry is looked up by the token itself, so the token has to be issued first.
    return StandInReply::json({{QStringLiteral("error"), 0},
                               {QStringLiteral("token"), token},
                               {QStringLiteral("expire_time"), service.tokenExpiry(token)}});
}

// data/config.json as it stands, with "error":0
StandInReply getConfig(const StandInCall &call)
{
    const QJsonDocument doc = call.service->readJson(QStringLiteral("config.json"));
    if (!doc.isObject())
        return StandInReply::raw(500, "config.json is missing or not an object", "text/plain; charset=utf-8");
    QJsonObject root = doc.object();
    // Inserting replaces an "error" the file may carry. Only this copy of the object changes, not
    // the file.
    root.insert(QStringLiteral("error"), 0);
    return StandInReply::json(root);
}

}

void registerConfigApi(StandInService &service)
{
    // Open, unlike get_config: a client asking for its first token has none to send yet.
    service.registerOpenMethod(QStringLiteral("ios_config"), QStringLiteral("get_token"), getToken);
    service.registerMethod(QStringLiteral("ios_config"), QStringLiteral("get_config"), getConfig);
}
