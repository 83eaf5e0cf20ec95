// The map service's reverse geocoding: "/geocoder/geocoder?output=json&location=LAT,LNG&key=KEY".
#include "StandInApis.h"
#include "StandInService.h"

#include <QJsonArray>
#include <cmath>

namespace {

// Maps a coordinate to a known city by comparing it with a short list of centres. GeocoderState
// reads the accepted keys and the places from one JSON file; geocode then checks the key, parses
// the location and scans all places with distanceKm. Failures travel in the "status" field of a
// reply that is still HTTP 200, so a client has to read the body. A point outside all places is a
// success with empty names, not an error.
constexpr int StatusOk = 0;
constexpr int StatusBadLocation = 2;
constexpr int StatusBadKey = 101;

// One place of data/geocoder.json: a city centre and the radius it answers for.
struct Place {
    QString province;
    QString city;
    double lat = 0;
    double lng = 0;
    // With the default of 0 a place answers only for its exact centre.
    double radiusKm = 0;
};

struct GeocoderState {
    // Without a readable file the key list is empty, and every request is answered with the bad
    // key status.
    explicit GeocoderState(StandInService &service)
    {
        const QJsonObject root = service.readJson(QStringLiteral("geocoder.json")).object();
        for (const QJsonValue &k : root.value(QStringLiteral("keys")).toArray())
            keys.append(k.toString());
        for (const QJsonValue &v : root.value(QStringLiteral("places")).toArray()) {
            const QJsonObject p = v.toObject();
            // The values are matched to Place by position. Latitude, longitude and radius are all
            // doubles, so reordering the fields would still compile and swap them silently.
            places.append({p.value(QStringLiteral("province")).toString(), p.value(QStringLiteral("city")).toString(),
                           p.value(QStringLiteral("lat")).toDouble(), p.value(QStringLiteral("lng")).toDouble(),
                           p.value(QStringLiteral("radius_km")).toDouble()});
        }
    }
    QStringList keys;
    QList<Place> places;
};

// Great-circle distance by the haversine formula, with angles in degrees. One degree of latitude
// along a meridian comes out at about 111.2 km.
double distanceKm(double lat1, double lng1, double lat2, double lng2)
{
    constexpr double kEarthRadiusKm = 6371.0;
    constexpr double kRad = 3.14159265358979323846 / 180.0;
    const double dLat = (lat2 - lat1) * kRad;
    const double dLng = (lng2 - lng1) * kRad;
    const double a = std::sin(dLat / 2) * std::sin(dLat / 2)
        + std::cos(lat1 * kRad) * std::cos(lat2 * kRad) * std::sin(dLng / 2) * std::sin(dLng / 2);
    // Rounding can push a slightly above 1 for opposite points, where asin would return NaN; the
    // limit prevents that.
    return 2 * kEarthRadiusKm * std::asin(std::sqrt(std::min(1.0, a)));
}

StandInReply status(int code, const QString &message)
{
    return StandInReply::raw(200,
                             QJsonDocument(QJsonObject{{QStringLiteral("status"), code}, {QStringLiteral("msg"), message}})
                                 .toJson(QJsonDocument::Compact),
                             "application/json; charset=utf-8");
}

// The nearest place within its radius; outside every one, an address without a city.
StandInReply geocode(const StandInCall &call)
{
    const auto &state = call.service->state<GeocoderState>();
    // Tested before the location, so a request with both wrong reports the key.
    if (!state.keys.contains(call.queryValue(QStringLiteral("key"))))
        return status(StatusBadKey, QStringLiteral("invalid key"));
    const QStringList parts = call.queryValue(QStringLiteral("location")).split(QLatin1Char(','));
    bool okLat = false;
    bool okLng = false;
    // Both flags stay false unless there are exactly two parts, so the next test also catches
    // "30.6" or "30.6,104.1,5".
    const double lat = parts.size() == 2 ? parts[0].toDouble(&okLat) : 0;
    const double lng = parts.size() == 2 ? parts[1].toDouble(&okLng) : 0;
    if (!okLat || !okLng || std::abs(lat) > 90 || std::abs(lng) > 180)
        return status(StatusBadLocation, QStringLiteral("bad location"));

    const Place *best = nullptr;
    double bestKm = 0;
    for (const Place &p : state.places) {
        const double km = distanceKm(lat, lng, p.lat, p.lng);
        // The radius is tested per place before distances compete: a centre 30 km away with a
        // radius of 20 loses to one 50 km away with a radius of 60. At equal distance the earlier
        // place stays.
        if (km <= p.radiusKm && (!best || km < bestKm)) {
            best = &p;
            bestKm = km;
        }
    }
    const QString province = best ? best->province : QString();
    const QString city = best ? best->city : QString();
    const QJsonObject result{
        {QStringLiteral("location"), QJsonObject{{QStringLiteral("lat"), lat}, {QStringLiteral("lng"), lng}}},
        {QStringLiteral("formatted_address"), province + city},
        {QStringLiteral("addressComponent"),
         QJsonObject{{QStringLiteral("province"), province}, {QStringLiteral("city"), city}, {QStringLiteral("district"), QString()}}},
    };
    return StandInReply::raw(200,
                             QJsonDocument(QJsonObject{{QStringLiteral("status"), StatusOk}, {QStringLiteral("result"), result}})
                                 .toJson(QJsonDocument::Compact),
                             "application/json; charset=utf-8");
}

}

void registerGeocoderApi(StandInService &service)
{
    service.registerPath(QStringLiteral("/geocoder/geocoder"), geocode);
}
