#pragma once
#include "platform/Error.h"
#include "platform/WeakDelegate.h"
#include <QGeoCoordinate>
#include <QGeoPositionInfo>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <optional>

class Location;
class QGeoPositionInfoSource;

// Receives what the location manager finds, on the main thread. Held weakly: a delegate that
// is destroyed is never called.
class LocationDelegate : public DelegateLifeToken {
public:
    virtual ~LocationDelegate() = default;

    virtual void locationManagerDidUpdateLocation(Location *manager, const QGeoPositionInfo &location) = 0;
    // Domain Location::kErrorDomain, code Location::ErrorCode.
    virtual void locationManagerDidFailWithError(Location *manager, const Error &error) = 0;
};

// The location manager: position fixes from Qt Positioning's default source, or from an NMEA log
// replayed in simulation mode when the setting "location-nmea" names one. The setting
// "location-services" = "off" switches location services off; "location-timeout" (seconds,
// default 30) bounds the wait for a fix, after which the locate fails as "location unknown".
// Fixes are delivered as the source gives them (an NMEA log delivers its first one inside
// startUpdatingLocation); failures always arrive after the current event.
class Location final : public QObject {
    Q_OBJECT
public:
    enum ErrorCode { LocationUnknown = 0, Denied = 1, Network = 2 };
    static inline const QString kErrorDomain = QStringLiteral("Location");
    static constexpr double kAccuracyBest = -1.0;
    static constexpr double kDistanceFilterNone = -1.0;
    static constexpr double kDefaultTimeoutSeconds = 30.0;

    explicit Location(QObject *parent = nullptr);
    ~Location() override;

    // Whether the device's location services are switched on.
    [[nodiscard]] static bool locationServicesEnabled();

    void setDelegate(LocationDelegate *delegate);
    [[nodiscard]] LocationDelegate *delegate() const;
    void setDesiredAccuracy(double metres) { desiredAccuracy_ = metres; }
    [[nodiscard]] double desiredAccuracy() const { return desiredAccuracy_; }
    // A fix closer than this to the last one delivered since the start is not delivered.
    void setDistanceFilter(double metres) { distanceFilter_ = metres; }
    [[nodiscard]] double distanceFilter() const { return distanceFilter_; }

    void startUpdatingLocation();
    void stopUpdatingLocation();
    [[nodiscard]] bool isUpdating() const { return updating_; }

private:
    bool makeSource();
    void onPosition(const QGeoPositionInfo &info);
    void failLater(int code);

    WeakDelegate<LocationDelegate> delegate_;
    double desiredAccuracy_ = kAccuracyBest;
    double distanceFilter_ = kDistanceFilterNone;
    QPointer<QGeoPositionInfoSource> source_;
    bool sourceIsNmea_ = false;
    bool updating_ = false;
    int generation_ = 0;  // bumped by every start and stop: stale failures are dropped
    std::optional<QGeoCoordinate> lastDelivered_;
    QTimer fixTimer_;
};
