// ios_lxs: the travel agencies of data/agencies.json. "lxs" lists the agencies of a city or of
// a whole province-level region ("zone_id" ending in 0000; 0 or none: every agency) whose name
// or address holds the keyword "q", "perpage" a page (default 10), cursor "page" / "nextpage".
// "lxs_show" answers one agency ("lxs_id") with the detail fields its row holds, as they stand
// (a row may leave fields out or carry numbers); 204 for an unknown id.
#include "StandInApis.h"
#include "StandInService.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>

namespace {

// Answers two read-only queries from one in-memory list of JSON rows. Both handlers fetch the same
// AgencyDirectory through the service's state and change nothing in it. The list handler filters
// the rows by zone and keyword, cuts one page out of the matches and copies a short set of fields.
// The detail handler takes the first row with the wanted id and copies a longer set. A list
// parameter that cannot be parsed falls back to a default, so the list has no error answer of its
// own.
constexpr int kNoSuchAgency = 204;
constexpr int kDefaultPerPage = 10;
// A larger "perpage" is lowered to this, not refused.
constexpr int kMaxPerPage = 50;

// The agencies in file order. Module state of the service.
struct AgencyDirectory {
    // A document without an "agencies" array leaves the directory empty: the list then answers a
    // total of 0 and the detail 204.
    explicit AgencyDirectory(StandInService &service)
    {
        for (const QJsonValue &v : service.readJson(QStringLiteral("agencies.json")).object().value(QLatin1String("agencies")).toArray())
            rows.append(v.toObject());
    }
    QList<QJsonObject> rows;
};

// Zone 0 must be tested first, since 0 % 10000 is also 0 and would select only rows without a
// province. Zone 510000 matches a row of 510100 because both give 51; zone 510100 matches only
// itself.
bool inZone(const QJsonObject &row, int zone)
{
    if (zone == 0)
        return true;
    const int own = row.value(QLatin1String("zone_id")).toInt();
    if (zone % 10000 == 0)
        return own / 10000 == zone / 10000;
    return own == zone;
}

bool matches(const QJsonObject &row, const QString &keyword)
{
    if (keyword.isEmpty())
        return true;
    return row.value(QLatin1String("title")).toString().contains(keyword, Qt::CaseInsensitive)
        || row.value(QLatin1String("address")).toString().contains(keyword, Qt::CaseInsensitive);
}

// Blank text, text that is not a whole number, zero and negative values all give the fallback.
int positive(const StandInCall &call, const QString &name, int fallback)
{
    bool ok = false;
    const int v = call.queryValue(name).toInt(&ok);
    return ok && v > 0 ? v : fallback;
}

// An empty path stays empty, so a row without a picture does not get the bare base URL.
QString absolute(const StandInCall &call, const QString &path)
{
    if (path.isEmpty() || path.contains(QStringLiteral("://")))
        return path;
    return call.service->baseUrl() + path;
}

StandInReply agencyList(const StandInCall &call)
{
    const auto &rows = call.service->state<AgencyDirectory>().rows;
    const int zone = call.queryValue(QStringLiteral("zone_id")).toInt();
    const QString keyword = call.queryValue(QStringLiteral("q")).trimmed();
    QList<QJsonObject> found;
    std::copy_if(rows.cbegin(), rows.cend(), std::back_inserter(found),
                 [&](const QJsonObject &r) { return inZone(r, zone) && matches(r, keyword); });

    const int perPage = std::min(positive(call, QStringLiteral("perpage"), kDefaultPerPage), kMaxPerPage);
    const int page = positive(call, QStringLiteral("page"), 1);
    // Widened before the multiplication, so a huge page number cannot overflow int. A page past
    // the end just yields an empty list.
    const qsizetype first = qsizetype(page - 1) * perPage;
    QJsonArray list;
    for (qsizetype i = first; i < found.size() && i < first + perPage; ++i) {
        const QJsonObject &r = found.at(i);
        QJsonObject row;
        for (const char *key : {"id", "title", "contact_name", "contact_tel", "url"})
            if (r.contains(QLatin1String(key)))
                row.insert(QLatin1String(key), r.value(QLatin1String(key)));
        row.insert(QStringLiteral("smallpic"), absolute(call, r.value(QLatin1String("smallpic")).toString()));
        list.append(row);
    }
    // With 25 matches at 10 a page, page 2 answers 3 and page 3 answers 0, which ends the paging.
    const int next = first + perPage < found.size() ? page + 1 : 0;
    return StandInReply::json({{QStringLiteral("total"), found.size()},
                               {QStringLiteral("tips"), QStringLiteral("共找到%1家旅行社").arg(found.size())},
                               {QStringLiteral("nextpage"), next},
                               {QStringLiteral("list"), list}});
}

StandInReply agencyDetail(const StandInCall &call)
{
    const int id = call.queryValue(QStringLiteral("lxs_id")).toInt();
    const auto &rows = call.service->state<AgencyDirectory>().rows;
    const auto it = std::find_if(rows.cbegin(), rows.cend(),
                                 [id](const QJsonObject &r) { return r.value(QLatin1String("id")).toInt() == id; });
    // An unreadable "lxs_id" becomes 0, and so does a row's missing id; rejecting 0 keeps the two
    // from matching.
    if (id == 0 || it == rows.cend())
        return StandInReply::error(kNoSuchAgency);
    QJsonObject lxs;
    for (const char *key : {"id", "title", "cert_status", "licenseID", "legal_CEO", "business_type", "address", "fax",
                            "contact_tel", "url", "email", "contact_name", "intro", "real_tel"})
        if (it->contains(QLatin1String(key)))
            lxs.insert(QLatin1String(key), it->value(QLatin1String(key)));
    return StandInReply::json({{QStringLiteral("lxs"), lxs}});
}

}

void registerAgencyApi(StandInService &service)
{
    service.registerMethod(QStringLiteral("ios_lxs"), QStringLiteral("lxs"), agencyList);
    service.registerMethod(QStringLiteral("ios_lxs"), QStringLiteral("lxs_show"), agencyDetail);
}
