#include "core/RouteListUrlBuilder.h"

#include "core/BusiManager.h"
#include "model/WandeloList.h"
#include "model/WandeloSearchInfo.h"
#include "platform/Log.h"

#include <QRegularExpression>

namespace {

const QString kPath = QStringLiteral("app.php?c=ios_xianlu&m=xianlu");

QString escaped(const QString &value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

// A destination parameter name the address can carry: a plain name that is none of its own.
bool isUsableParameterName(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_]+$"));
    static const QStringList own = {
        QStringLiteral("c"),       QStringLiteral("m"),       QStringLiteral("type_en"), QStringLiteral("zone_id"),
        QStringLiteral("perpage"), QStringLiteral("get_top"), QStringLiteral("daynum"),  QStringLiteral("typeid2"),
        QStringLiteral("orderby"), QStringLiteral("pricenum"), QStringLiteral("q"),      QStringLiteral("ipage"),
        QStringLiteral("page"),    QStringLiteral("token"),
    };
    return plain.match(name).hasMatch() && !own.contains(name, Qt::CaseInsensitive);
}

bool sendsDestination(const WandeloSearchInfo &info)
{
    return info.pickDestination && info.pickDestination->restricts()
        && isUsableParameterName(info.pickDestination->destType);
}

QString criteria(const WandeloSearchInfo &info)
{
    QString out;
    if (sendsDestination(info))
        out += QLatin1Char('&') + escaped(info.pickDestination->destType) + QLatin1Char('=')
            + escaped(info.pickDestination->propertyValue);
    const auto add = [&out](const char *name, const BusiDataProperty &option) {
        if (option.restricts())
            out += QLatin1Char('&') + QLatin1String(name) + QLatin1Char('=') + escaped(option.propertyValue);
    };
    add("daynum", info.routeDayCountProperty);
    add("typeid2", info.routeType2Property);
    add("orderby", info.orderByProperty);
    add("pricenum", info.routeCostRangeProperty);
    if (!info.keyword.isEmpty())
        out += QStringLiteral("&q=") + escaped(info.keyword);
    return out;
}

std::optional<QString> head(const WandeloSearchInfo &info)
{
    if (!info.departingCity) {
        Log::write(QStringLiteral("Warning: 没有出发城市，无法请求线路列表"));
        return std::nullopt;
    }
    return kPath + QStringLiteral("&type_en=") + escaped(info.routeTypeProperty.propertyValue)
        + QStringLiteral("&zone_id=") + QString::number(info.departingCity->zoneID);
}

std::optional<QString> pagePath(const WandeloSearchInfo &info, int perPage)
{
    const auto start = head(info);
    if (!start)
        return std::nullopt;
    return *start + QStringLiteral("&perpage=") + QString::number(perPage) + criteria(info);
}

}

std::optional<QUrl> RouteListUrlBuilder::firstPageUrl(const WandeloSearchInfo &info, int perPage)
{
    const auto path = pagePath(info, perPage);
    if (!path)
        return std::nullopt;
    return BusiManager::serviceUrl(*path);
}

std::optional<QUrl> RouteListUrlBuilder::nextPageUrl(const WandeloSearchInfo &info, int perPage, const WandeloList &list)
{
    QString cursor;
    if (list.nextIPage > 0)
        cursor = QStringLiteral("&ipage=") + QString::number(list.nextIPage);
    else if (list.nextPage > 0)
        cursor = QStringLiteral("&page=") + QString::number(list.nextPage);
    else {
        Log::write(QStringLiteral("Warning:  iPage，page均为0，无法请求更多线路"));
        return std::nullopt;
    }
    const auto path = pagePath(info, perPage);
    if (!path)
        return std::nullopt;
    return BusiManager::serviceUrl(*path + cursor);
}

std::optional<QUrl> RouteListUrlBuilder::pickInfoUrl(const WandeloSearchInfo &info)
{
    const auto start = head(info);
    if (!start)
        return std::nullopt;
    return BusiManager::serviceUrl(*start + QStringLiteral("&get_top=1") + criteria(info));
}

QList<QPair<QString, QString>> RouteListUrlBuilder::criteriaEvents(const WandeloSearchInfo &info)
{
    QList<QPair<QString, QString>> events;
    if (sendsDestination(info))
        events.append({QStringLiteral("route_dest_place"), info.pickDestination->propertyName});
    const auto add = [&events](const char *event, const BusiDataProperty &option) {
        if (option.restricts())
            events.append({QString::fromLatin1(event), option.propertyName});
    };
    add("route_day_count", info.routeDayCountProperty);
    add("route_type2", info.routeType2Property);
    add("route_order_by", info.orderByProperty);
    add("route_cost_range", info.routeCostRangeProperty);
    return events;
}
