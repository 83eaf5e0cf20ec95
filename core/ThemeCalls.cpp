/*
 * Builds the themed trips' requests by pairing a service call with its named parameters; sending
 * them and setting a delegate is left to the caller.
 */
#include "core/ThemeCalls.h"

#include "core/ServiceCall.h"
#include "platform/HttpRequest.h"

std::shared_ptr<HttpRequest> ThemeCalls::index()
{
    return ServiceCalls::request(ServiceCall::ThemeIndex, {{QStringLiteral("platform"), QStringLiteral("ios")}});
}

std::shared_ptr<HttpRequest> ThemeCalls::theme(const QString &keyword, const QString &title, int zoneId)
{
    // The keyword goes out as "en" and the title as "keyword", so the argument names and the
    // parameter names cross.
    return ServiceCalls::request(ServiceCall::ThemeDetail, {{QStringLiteral("en"), keyword},
                                                            {QStringLiteral("keyword"), title},
                                                            {QStringLiteral("zone_id"), zoneId}});
}

std::shared_ptr<HttpRequest> ThemeCalls::special(const QString &keyword)
{
    return ServiceCalls::request(ServiceCall::ThemeDetail, {{QStringLiteral("en"), keyword}});
}
