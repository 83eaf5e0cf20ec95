/*
 * Builds, without sending, the detail request that names both the route and its agency.
 */
#include "core/DetailCalls.h"

#include "core/ServiceCall.h"
#include "platform/HttpRequest.h"

std::shared_ptr<HttpRequest> DetailCalls::detail(int routeId, int agencyId)
{
    return ServiceCalls::request(ServiceCall::RouteDetail, {{QStringLiteral("line_id"), routeId}, {QStringLiteral("lxs_id"), agencyId}});
}
