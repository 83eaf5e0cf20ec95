/*
 * Reads one destination record through the shared Json conversions, in the same keys that
 * TravelDestination's built-in records use.
 */
#include "model/TravelDestinationInfo.h"

#include "platform/Json.h"

TravelDestinationInfo::TravelDestinationInfo(const QJsonObject &record)
    : destinationName(Json::toString(record.value(QLatin1String("zone_cn")))),
      destinationImgUrl(Json::toString(record.value(QLatin1String("fileurl")))),
      destinationZoneID(Json::toInt(record.value(QLatin1String("zone_id"))))
{
}
