/*
 * Builds a route from a list row by passing each key through the guarded readers, so the in-class
 * defaults survive keys that are missing or of another type.
 */
#include "model/WandeloInfo.h"

#include "model/WandeloFieldReader.h"

WandeloInfo::WandeloInfo(const QJsonObject &dict)
{
    using R = WandeloFieldReader;
    R::readText(dict, QLatin1String("title"), title);
    R::readInt(dict, QLatin1String("line_id"), routeID);
    R::readInt(dict, QLatin1String("lxs_id"), travelAgencyID);
    R::readInt(dict, QLatin1String("typeid2"), routeType2);
    R::readDouble(dict, QLatin1String("price_pelm"), pelmPrice);
    R::readText(dict, QLatin1String("smallpic"), thumbPicUrl);
    R::readInt(dict, QLatin1String("hits"), hits);
}
