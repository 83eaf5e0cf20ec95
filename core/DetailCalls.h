#pragma once
#include <QString>
#include <memory>

class HttpRequest;

// The route detail's call ("xianlu_show") for a route of an agency.
class DetailCalls final {
public:
    [[nodiscard]] static std::shared_ptr<HttpRequest> detail(int routeId, int agencyId);
};
