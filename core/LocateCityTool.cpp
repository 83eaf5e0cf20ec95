/*
 * Locates the city as a chain of callbacks: a position fix stops the location source and starts
 * the geocoder, and the city text that comes back is matched against the city table. The chain
 * ends in a delegate call, with the matched row or with an error text. An offline start is the
 * exception: it shows a notice and returns false without calling the delegate. isLocating_ goes up
 * just before the source starts and comes down when the geocoder answers or when either stage
 * fails.
 */
#include "core/LocateCityTool.h"

#include "core/BuildConfig.h"
#include "core/NetTool.h"
#include "core/ProgressHUDHelper.h"
#include "model/CityTable.h"
#include "platform/AppContext.h"

// The geocoder and the location source call back into this object, so both are stopped before its
// members are destroyed.
LocateCityTool::~LocateCityTool()
{
    geocoder_.cancel();
    if (locationManager_)
        locationManager_->stopUpdatingLocation();
}

LocateCityTool &LocateCityTool::Instance() { return AppContext::instance().single<LocateCityTool>(); }

bool LocateCityTool::locationServicesEnabled() { return Location::locationServicesEnabled(); }

bool LocateCityTool::startUpdatingLocation()
{
    if (!NetTool::isNetAvaiable()) {
        ProgressHUDHelper::showNetError();
        return false;
    }
    // The source is created by the first online start and reused by later ones; until then
    // locationManager() returns null.
    if (!locationManager_)
        locationManager_ = std::make_unique<Location>();
    locationManager_->setDelegate(this);
    locationManager_->setDesiredAccuracy(Location::kAccuracyBest);
    locationManager_->setDistanceFilter(kDistanceFilterMetres);
    // Set first: a simulated source delivers its fix inside the start.
    isLocating_ = true;
    locationManager_->startUpdatingLocation();
    return true;
}

void LocateCityTool::locationManagerDidUpdateLocation(Location *manager, const QGeoPositionInfo &location)
{
    // One fix is enough to name a city, so updates stop here. isLocating_ stays true because the
    // geocoding is still to come.
    manager->stopUpdatingLocation();
    requestBMapWith(manager, location.coordinate());
}

void LocateCityTool::requestBMapWith(Location *, const QGeoCoordinate &location)
{
    // A fix that comes while an earlier one is being geocoded is not geocoded.
    if (geocoder_.isRunning())
        return;
    geocoder_.start(BuildConfig::mapServiceUrl(), BuildConfig::mapServiceKey(), location, this);
}

void LocateCityTool::reverseGeocoderDidAnswer(ReverseGeocoder *, const QString &city)
{
    // Cleared before the delegate is told: a delegate that starts a new locate from its callback
    // would otherwise have its fresh flag overwritten.
    isLocating_ = false;
    if (city.isEmpty()) {
        locateError(errorWithInfo(QStringLiteral("中国区域外暂未提供定位服务")));
        return;
    }
    locateSuccessWithCity(city);
}

void LocateCityTool::reverseGeocoderDidFail(ReverseGeocoder *)
{
    isLocating_ = false;
    locateError(errorWithInfo(QStringLiteral("网络连接出错")));
}

void LocateCityTool::locateSuccessWithCity(const QString &cityName)
{
    CityInfoPtr found;
    for (const CityInfoPtr &row : CityTable::Instance().cityInfoTable()) {
        // An empty name has to be skipped because every string contains it. Containment lets a
        // short table name match a longer answer, so a row named 北京 matches 北京市.
        if (row->cityName.isEmpty() || !cityName.contains(row->cityName))
            continue;
        found = row;
        // A later match replaces an earlier one until a row of rank 1 matches, which ends the
        // search. With matches of rank 2, 1 and 2 in table order, the second is taken.
        if (row->rank == 1)
            break;
    }
    if (!found) {
        // Otherwise the caller would wait for an answer that never comes.
        locateError(errorWithInfo(QStringLiteral("暂时无法定位城市")));
        return;
    }
    // Stored before the delegate call, so locatedCity() already gives the new row inside the
    // callback. A failed locate leaves the earlier city in place.
    locatedCity_ = found;
    if (LocateCityToolDelegate *d = delegate())
        d->locateCityUpdatedWith(found);
}

void LocateCityTool::locationManagerDidFailWithError(Location *manager, const Error &error)
{
    isLocating_ = false;
    manager->stopUpdatingLocation();
    ProgressHUDHelper::hideHUD();
    QString text;
    switch (error.code) {
    case Location::Denied:
        text = QStringLiteral("无法定位当前城市，请检查设置");
        break;
    case Location::Network:
        text = QStringLiteral("请检查网络连接和是否开启了飞行模式");
        break;
    default:
        text = QStringLiteral("暂时无法定位城市");
        break;
    }
    // The source's own code is kept and just the text is replaced, so a delegate can still tell
    // Denied from Network.
    locateError(Error::withText(QString(), error.code, text));
}

void LocateCityTool::locateError(const Error &error)
{
    if (LocateCityToolDelegate *d = delegate())
        d->locateCityFailed(error);
}

Error LocateCityTool::errorWithInfo(const QString &text)
{
    return Error::withText(QString(), 404, text);
}

void LocateCityTool::setDelegate(LocateCityToolDelegate *delegate)
{
    delegate_.reset(delegate);
}

LocateCityToolDelegate *LocateCityTool::delegate() const
{
    return delegate_.get();
}
