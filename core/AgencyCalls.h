#pragma once
#include <QString>
#include <memory>

class HttpRequest;

// The travel agencies' calls: a page of the agencies of a departure city (optionally matching a
// keyword) and one agency's detail.
class AgencyCalls final {
public:
    // Page 0 asks without a page number (the first page); an empty keyword is not sent.
    [[nodiscard]] static std::shared_ptr<HttpRequest> list(int zoneId, int perPage, int page, const QString &keyword);
    [[nodiscard]] static std::shared_ptr<HttpRequest> detail(int agencyId);
};
