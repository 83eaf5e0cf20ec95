/*
 * Builds the requests for the agency list and for one agency, leaving their start to the caller.
 */
#include "core/AgencyCalls.h"

#include "core/ServiceCall.h"
#include "platform/HttpRequest.h"

std::shared_ptr<HttpRequest> AgencyCalls::list(int zoneId, int perPage, int page, const QString &keyword)
{
    ServiceParams params{{QStringLiteral("zone_id"), zoneId}, {QStringLiteral("perpage"), perPage}};
    // Page 2 with an empty keyword gives zone_id, perpage and page; a page of 0 or below adds no
    // page field.
    if (page > 0)
        params.append({QStringLiteral("page"), page});
    if (!keyword.isEmpty())
        params.append({QStringLiteral("q"), keyword});
    return ServiceCalls::request(ServiceCall::AgencyList, params);
}

std::shared_ptr<HttpRequest> AgencyCalls::detail(int agencyId)
{
    return ServiceCalls::request(ServiceCall::AgencyDetail, {{QStringLiteral("lxs_id"), agencyId}});
}
