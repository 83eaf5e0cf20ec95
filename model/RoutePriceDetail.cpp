/*
 * Reads a price explanation from reply JSON and converts it to and from a keyed archive map.
 */
#include "model/RoutePriceDetail.h"

#include "model/ArchiveFieldReader.h"
#include "model/WandeloFieldReader.h"

namespace {
// These keys belong to the archive only; the constructor uses the reply's own names. Writing and
// reading share them, so a rename cuts off texts already archived under the old key.
const QLatin1String kExplain("priceDetailExplain");
const QLatin1String kTypename("priceDetailTypename");
}

RoutePriceDetail::RoutePriceDetail(const QJsonObject &dict)
{
    WandeloFieldReader::readText(dict, QLatin1String("typename"), routeType2Name);
    WandeloFieldReader::readText(dict, QLatin1String("price_explan"), routePriceDetail);
}

QVariantMap RoutePriceDetail::encodeWithCoder() const
{
    QVariantMap coder;
    ArchiveFieldReader::writeText(coder, kExplain, routePriceDetail);
    ArchiveFieldReader::writeText(coder, kTypename, routeType2Name);
    return coder;
}

RoutePriceDetail RoutePriceDetail::initWithCoder(const QVariantMap &coder)
{
    RoutePriceDetail price;
    ArchiveFieldReader::readText(coder, kExplain, price.routePriceDetail);
    ArchiveFieldReader::readText(coder, kTypename, price.routeType2Name);
    return price;
}
