/*
 * Runs one locate at a time: startUpdatingLocation picks a source, arms the timeout and starts the
 * updates, onPosition hands fixes to the delegate, and a timeout or source error stops the run and
 * reports through failLater. updating_ gates all three callbacks, so a signal that comes after a
 * stop has no effect. generation_ ties a queued failure to the run it belongs to.
 */
#include "platform/Location.h"

#include "platform/AppContext.h"

#include <QFile>
#include <QGeoPositionInfoSource>
#include <QNmeaPositionInfoSource>

namespace {
QString nmeaPath() { return AppContext::instance().setting(QStringLiteral("location-nmea")); }

int codeOf(QGeoPositionInfoSource::Error error)
{
    return error == QGeoPositionInfoSource::AccessError ? Location::Denied : Location::LocationUnknown;
}
}

Location::Location(QObject *parent) : QObject(parent)
{
    fixTimer_.setSingleShot(true);
    connect(&fixTimer_, &QTimer::timeout, this, [this] {
        if (!updating_)
            return;
        // Stopping comes first because it raises generation_; failLater must capture the new
        // number, or its own failure would be dropped as stale.
        stopUpdatingLocation();
        failLater(LocationUnknown);
    });
}

Location::~Location()
{
    if (source_)
        source_->stopUpdates();
}

bool Location::locationServicesEnabled()
{
    const AppContext &ctx = AppContext::instance();
    // The switch wins over everything else; after it, a configured log counts as a source even
    // where Qt finds none. Whether the log opens shows only in makeSource.
    if (ctx.setting(QStringLiteral("location-services")).compare(QLatin1String("off"), Qt::CaseInsensitive) == 0)
        return false;
    if (!nmeaPath().isEmpty())
        return true;
    return !QGeoPositionInfoSource::availableSources().isEmpty();
}

void Location::setDelegate(LocationDelegate *delegate)
{
    delegate_.reset(delegate);
}

LocationDelegate *Location::delegate() const
{
    return delegate_.get();
}

bool Location::makeSource()
{
    const QString path = nmeaPath();
    // An NMEA log is replayed from its start on every locate; the default source is kept.
    if (source_ && (sourceIsNmea_ || !path.isEmpty())) {
        source_->disconnect(this);
        source_->stopUpdates();
        source_->deleteLater();  // it may be the one whose signal is being delivered
        source_ = nullptr;
    }
    // A kept default source is already connected; connecting it again would deliver each fix
    // twice.
    if (source_)
        return true;
    if (!path.isEmpty()) {
        auto *nmea = new QNmeaPositionInfoSource(QNmeaPositionInfoSource::SimulationMode, this);
        auto *file = new QFile(path, nmea);  // the source reads it until the source goes
        if (!file->open(QIODevice::ReadOnly)) {
            // This also deletes the file, its child; source_ is already null here.
            delete nmea;
            return false;
        }
        nmea->setDevice(file);
        source_ = nmea;
        sourceIsNmea_ = true;
    } else {
        source_ = QGeoPositionInfoSource::createDefaultSource(this);
        sourceIsNmea_ = false;
        if (!source_)
            return false;
    }
    connect(source_, &QGeoPositionInfoSource::positionUpdated, this, &Location::onPosition);
    connect(source_, &QGeoPositionInfoSource::errorOccurred, this, [this](QGeoPositionInfoSource::Error error) {
        if (!updating_ || error == QGeoPositionInfoSource::NoError)
            return;
        stopUpdatingLocation();
        failLater(codeOf(error));
    });
    return true;
}

void Location::startUpdatingLocation()
{
    stopUpdatingLocation();
    ++generation_;
    if (!locationServicesEnabled()) {
        failLater(Denied);
        return;
    }
    if (!makeSource()) {
        failLater(LocationUnknown);
        return;
    }
    source_->setPreferredPositioningMethods(desiredAccuracy_ < 0
                                                ? QGeoPositionInfoSource::SatellitePositioningMethods
                                                : QGeoPositionInfoSource::AllPositioningMethods);
    lastDelivered_.reset();
    // updating_ and the timer must be set before startUpdates: a fix delivered inside that call
    // would otherwise be ignored by onPosition, or leave a timer running that later fails the run.
    updating_ = true;
    // An empty, non-numeric, zero or negative setting gives the default, 30000 ms; "45" gives
    // 45000.
    const double timeout = AppContext::instance()
                               .setting(QStringLiteral("location-timeout"))
                               .toDouble();
    fixTimer_.start(int((timeout > 0 ? timeout : kDefaultTimeoutSeconds) * 1000.0));
    source_->startUpdates();  // an NMEA log may deliver its first fix right here
}

void Location::stopUpdatingLocation()
{
    if (!updating_)
        return;
    updating_ = false;
    ++generation_;
    fixTimer_.stop();
    if (source_)
        source_->stopUpdates();
}

void Location::onPosition(const QGeoPositionInfo &info)
{
    if (!updating_ || !info.isValid() || !info.coordinate().isValid())
        return;
    // Distance is measured from the last delivered fix, not the last received one: with a filter
    // of 100, steps of 40 m in one direction give a delivery on the third step, at 120 m.
    if (lastDelivered_ && distanceFilter_ > 0 && lastDelivered_->distanceTo(info.coordinate()) < distanceFilter_)
        return;
    lastDelivered_ = info.coordinate();
    // The timeout covers only the wait for the first fix of a run.
    fixTimer_.stop();
    if (LocationDelegate *d = delegate())
        d->locationManagerDidUpdateLocation(this, info);
}

void Location::failLater(int code)
{
    // If 5 is captured here and another start raises generation_ to 6 before the event loop runs,
    // this failure is dropped.
    const int generation = generation_;
    QTimer::singleShot(0, this, [this, generation, code] {
        if (generation != generation_)
            return;
        if (LocationDelegate *d = delegate())
            d->locationManagerDidFailWithError(this, Error{kErrorDomain, code, {}});
    });
}
