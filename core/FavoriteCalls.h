#pragma once
#include <QString>
#include <memory>

class HttpRequest;

// The online favourites' calls: one page of the user's favourites, adding a route and removing
// a favourite.
class FavoriteCalls final {
public:
    // Page 0 asks without a page number (the first page).
    [[nodiscard]] static std::shared_ptr<HttpRequest> page(int page, int perPage);
    [[nodiscard]] static std::shared_ptr<HttpRequest> add(int routeId);
    [[nodiscard]] static std::shared_ptr<HttpRequest> remove(int favId);
};
