#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <optional>

class WandeloList;
class WandeloSearchInfo;

// Builds the addresses of a route list's requests ("xianlu": first page, next page and filter
// options) from its criteria, on the service base address. Values that come from the service
// or the user (option values, the destination's parameter name, the keyword) are percent-
// escaped as query values, and a destination whose parameter name is not a plain name or is
// one of the address's own is left out, so no criterion can add or change a parameter.
// Without a departure city there is no address.
class RouteListUrlBuilder final {
public:
    // "...&type_en=T&zone_id=Z&perpage=N" and the criteria.
    [[nodiscard]] static std::optional<QUrl> firstPageUrl(const WandeloSearchInfo &info, int perPage);
    // The first-page address with "&ipage=" (preferred) or "&page=" from the list's cursors;
    // none, with a warning in the log, when both cursors are 0.
    [[nodiscard]] static std::optional<QUrl> nextPageUrl(const WandeloSearchInfo &info, int perPage,
                                                         const WandeloList &list);
    // "...&type_en=T&zone_id=Z&get_top=1" and the criteria.
    [[nodiscard]] static std::optional<QUrl> pickInfoUrl(const WandeloSearchInfo &info);

    // The usage-analytics events of the criteria an address carries, in address order:
    // (event id, the option's display name) for destination, day count, route kind, sort, price.
    [[nodiscard]] static QList<QPair<QString, QString>> criteriaEvents(const WandeloSearchInfo &info);
};
