#pragma once
#include <QJsonObject>
#include <QString>

// One hot destination: the city's name, its tile picture and its zone id.
class TravelDestinationInfo final {
public:
    TravelDestinationInfo() = default;
    explicit TravelDestinationInfo(const QJsonObject &record);  // "zone_cn", "fileurl", "zone_id"

    QString destinationName;
    QString destinationImgUrl;
    int destinationZoneID = 0;
};
