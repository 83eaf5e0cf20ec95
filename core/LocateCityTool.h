#pragma once
#include "platform/WeakDelegate.h"
#include "model/CityInfo.h"
#include "platform/Location.h"
#include "platform/ReverseGeocoder.h"

#include <QString>
#include <memory>

// Told the outcome of a locate. Held weakly.
class LocateCityToolDelegate : public DelegateLifeToken {
public:
    virtual ~LocateCityToolDelegate() = default;

    // A row of the city table matches the position; it is the caller's to use or not.
    virtual void locateCityUpdatedWith(const CityInfoPtr &city) { (void)city; }
    // An empty domain, the location error's code (404 for geocoding and matching) and the text
    // to show under "error".
    virtual void locateCityFailed(const Error &error) { (void)error; }
};

// Finds the departure city of the device: one position fix, reverse geocoding of it through the
// map service, and the first row of the city table whose name the geocoded name contains.
// It only reports to its delegate; it never changes the departure city itself.
class LocateCityTool final : public LocationDelegate, public ReverseGeocoderDelegate {
public:
    static constexpr double kDistanceFilterMetres = 500.0;

    LocateCityTool() = default;
    ~LocateCityTool() override;
    LocateCityTool(const LocateCityTool &) = delete;
    LocateCityTool &operator=(const LocateCityTool &) = delete;
    static LocateCityTool &Instance();

    [[nodiscard]] static bool locationServicesEnabled();

    // False (with the network notice) when offline; else a fix has been asked for.
    bool startUpdatingLocation();
    void requestBMapWith(Location *manager, const QGeoCoordinate &location);
    void locateSuccessWithCity(const QString &cityName);
    void locateError(const Error &error);
    [[nodiscard]] static Error errorWithInfo(const QString &text);

    // Location manager.
    void locationManagerDidUpdateLocation(Location *manager, const QGeoPositionInfo &location) override;
    void locationManagerDidFailWithError(Location *manager, const Error &error) override;
    // Map service.
    void reverseGeocoderDidAnswer(ReverseGeocoder *geocoder, const QString &city) override;
    void reverseGeocoderDidFail(ReverseGeocoder *geocoder) override;

    [[nodiscard]] bool isLocating() const { return isLocating_; }
    [[nodiscard]] CityInfoPtr locatedCity() const { return locatedCity_.lock(); }
    [[nodiscard]] Location *locationManager() const { return locationManager_.get(); }
    // The geocoding request while it runs, else null.
    [[nodiscard]] HttpRequest *baiduMapReq() const { return geocoder_.request(); }
    void setDelegate(LocateCityToolDelegate *delegate);
    [[nodiscard]] LocateCityToolDelegate *delegate() const;

private:
    std::unique_ptr<Location> locationManager_;
    ReverseGeocoder geocoder_;
    bool isLocating_ = false;
    std::weak_ptr<CityInfo> locatedCity_;  // the rows belong to the city table
    WeakDelegate<LocateCityToolDelegate> delegate_;
};
