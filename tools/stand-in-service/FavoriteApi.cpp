// ios_account: the online favourites of the logged-in account: "add_fav", "cancel_fav" and the
// paged list "favorites" (newest first).
#include "RouteCatalog.h"
#include "StandInApis.h"
#include "StandInFavorites.h"
#include "StandInService.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <optional>

namespace {

constexpr int kNoSuchRoute = 204;
constexpr int kNoFavorites = 501;     // the account has no favourites
constexpr int kNoSuchPage = 502;      // a page past the last
constexpr int kListFailed = 503;      // the paging parameters cannot be read
constexpr int kNoSuchFavorite = 505;  // not a favourite of this account
constexpr int kDefaultPerPage = 20;
constexpr int kMaxPerPage = 50;

// A paging parameter: the fallback when it is absent, nothing when it is not a positive number.
std::optional<int> positive(const StandInCall &call, const QString &name, int fallback)
{
    // Looks for the name itself, to tell an absent parameter from an empty one: no "page" at all
    // gives the fallback, "page=" gives nothing.
    const bool given = std::any_of(call.query.cbegin(), call.query.cend(),
                                   [&name](const QPair<QString, QString> &item) { return item.first == name; });
    if (!given)
        return fallback;
    bool ok = false;
    // Text that is no number, or too large for an int, leaves ok false.
    const int value = call.queryValue(name).trimmed().toInt(&ok);
    return ok && value > 0 ? std::optional<int>(value) : std::nullopt;
}

// GET line_id; answers the favourite's id (the one it already had, when it is one)
StandInReply addFav(const StandInCall &call)
{
    // A missing or unreadable "line_id" becomes 0 and is looked up like any other id.
    const StandInRoute *route = call.service->state<RouteCatalog>().route(call.queryValue(QStringLiteral("line_id")).trimmed().toInt());
    if (!route)
        return StandInReply::error(kNoSuchRoute);
    // The time comes from the service's clock, not the system's directly, and is what "favorites"
    // later hands out as "addtime".
    const auto &fav = call.service->state<StandInFavorites>().add(call.account->uid, route->id, call.service->nowSecs());
    return StandInReply::json({{QStringLiteral("fav_id"), fav.id}});
}

// GET fav_id
StandInReply cancelFav(const StandInCall &call)
{
    const int favId = call.queryValue(QStringLiteral("fav_id")).trimmed().toInt();
    // The account's uid goes along with the id, so that a call acts on the caller's own favourites
    // only.
    if (!call.service->state<StandInFavorites>().remove(call.account->uid, favId))
        return StandInReply::error(kNoSuchFavorite);
    return StandInReply::json({});
}

// GET [page] [perPage]
StandInReply favorites(const StandInCall &call)
{
    const std::optional<int> askedPerPage = positive(call, QStringLiteral("perPage"), kDefaultPerPage);
    const std::optional<int> askedPage = positive(call, QStringLiteral("page"), 1);
    // Before the list is read, so unreadable paging answers 503 even for an account without
    // favourites.
    if (!askedPerPage || !askedPage)
        return StandInReply::error(kListFailed);
    const QList<StandInFavorites::Favorite> all = call.service->state<StandInFavorites>().list(call.account->uid);
    // Must come before the page test: with an empty list, page 1 would also count as past the end
    // and answer 502 instead of 501.
    if (all.isEmpty())
        return StandInReply::error(kNoFavorites);
    // A larger wish is cut down, not refused: perPage=200 gives pages of 50, and the page number
    // counts in those.
    const int perPage = std::min(*askedPerPage, kMaxPerPage);
    const int page = *askedPage;
    // Widened before multiplying, as a large page number times 50 does not fit an int. With 45
    // favourites, 20 a page, page 3 starts at 40 and page 4 at 60, which is past the end.
    const qsizetype first = qsizetype(page - 1) * perPage;
    if (first >= all.size())
        return StandInReply::error(kNoSuchPage);
    const RouteCatalog &catalog = call.service->state<RouteCatalog>();
    const QString baseUrl = call.service->baseUrl();
    QJsonArray rows;
    // The last page may be short: page 3 of those 45 runs from 40 to 44.
    for (qsizetype i = first; i < all.size() && i < first + perPage; ++i) {
        const StandInFavorites::Favorite &f = all.at(i);
        QJsonObject row{{QStringLiteral("id"), f.id},
                        {QStringLiteral("line_id"), f.routeId},
                        {QStringLiteral("fav_type"), QStringLiteral("线路")},
                        {QStringLiteral("addinfo"), QString()},
                        {QStringLiteral("addtime"), QString::number(f.addTime)}};
        // A favourite whose route the catalogue does not have still gets its row, without these
        // fields, so that the rows agree with "total" and the paging.
        if (const StandInRoute *route = catalog.route(f.routeId)) {
            row.insert(QStringLiteral("lxs_id"), route->agencyId);
            row.insert(QStringLiteral("typeid2"), route->kind);
            row.insert(QStringLiteral("price_pelm"), route->pelmPrice);
            row.insert(QStringLiteral("smallpic"), baseUrl + route->smallPic);
            row.insert(QStringLiteral("title"), route->title);
            row.insert(QStringLiteral("from_city"), route->fromCity);
            row.insert(QStringLiteral("hits"), route->hits);
        }
        rows.append(row);
    }
    // "total" counts the whole list, not this page. "nextpage" is 0 on the last one: of 45 at 20 a
    // page, page 1 answers 2, and page 3 answers 0 because 40 + 20 is not below 45.
    return StandInReply::json({{QStringLiteral("total"), all.size()},
                               {QStringLiteral("nextpage"), first + perPage < all.size() ? page + 1 : 0},
                               {QStringLiteral("list"), rows}});
}

}

void registerFavoriteApi(StandInService &service)
{
    const QString c = QStringLiteral("ios_account");
    // All three handlers read call.account->uid without a check, hence the true on each.
    service.registerMethod(c, QStringLiteral("add_fav"), addFav, true);
    service.registerMethod(c, QStringLiteral("cancel_fav"), cancelFav, true);
    service.registerMethod(c, QStringLiteral("favorites"), favorites, true);
    service.keepState<StandInFavorites>(QStringLiteral("favorites"));
}
