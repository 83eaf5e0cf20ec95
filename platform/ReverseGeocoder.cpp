/*
 * Looks up the city at a position with one HTTP request at a time. start keeps the request and the
 * weakly held delegate; the finish and failure callbacks release both before telling the delegate,
 * so it may start the next call from inside its callback. Cancelling releases them silently.
 */
#include "platform/ReverseGeocoder.h"

#include "platform/Json.h"
#include "platform/Log.h"

ReverseGeocoder::~ReverseGeocoder() { cancel(); }

QUrl ReverseGeocoder::requestUrl(const QString &serviceUrl, const QString &key, const QGeoCoordinate &position)
{
    // %f writes six decimals: 31.2304 and 121.4737 become "31.230400,121.473700". The comma is
    // exempt from the escaping below and stays readable.
    const QString location = QString::asprintf("%f,%f", position.latitude(), position.longitude());
    QString url = serviceUrl;
    url += QStringLiteral("geocoder?output=json&location=");
    url += QString::fromLatin1(QUrl::toPercentEncoding(location, ","));
    url += QStringLiteral("&key=");
    url += QString::fromLatin1(QUrl::toPercentEncoding(key));
    return QUrl(url, QUrl::StrictMode);
}

QString ReverseGeocoder::cityFromReply(const QByteArray &body)
{
    const auto root = Json::parse(body);
    if (!root || !root->isObject())
        return {};
    // A missing or mistyped step turns into an empty object, so the chain needs no checks and ends
    // in an empty city.
    const QJsonValue result = root->toObject().value(QLatin1String("result"));
    const QJsonValue address = result.toObject().value(QLatin1String("addressComponent"));
    const QJsonValue city = address.toObject().value(QLatin1String("city"));
    return city.isString() ? city.toString() : QString();
}

bool ReverseGeocoder::start(const QString &serviceUrl, const QString &key, const QGeoCoordinate &position,
                            ReverseGeocoderDelegate *delegate)
{
    if (request_)
        return false;
    delegate_.reset(delegate);
    request_ = HttpRequest::create(requestUrl(serviceUrl, key, position));
    request_->setDelegate(this);
    request_->startAsynchronous();
    return true;
}

void ReverseGeocoder::cancel()
{
    if (auto r = std::move(request_))
        r->clearDelegatesAndCancel();
    delegate_.reset();
}

// Empties the field before the caller uses the pointer; clearing it after the callback would wipe
// the delegate of a call started there.
ReverseGeocoderDelegate *ReverseGeocoder::takeDelegate()
{
    ReverseGeocoderDelegate *d = delegate_.get();
    delegate_.reset();
    return d;
}

void ReverseGeocoder::requestFinished(HttpRequest *request)
{
    if (request != request_.get())
        return;
    // The move makes isRunning false, while the local owner keeps the request alive for the reads
    // below.
    const auto done = std::move(request_);
    const QString city = cityFromReply(done->responseData());
    // The address carries the position and the key: neither goes into the log.
    if (city.isEmpty())
        Log::write(QStringLiteral("reverse geocoding: the reply names no city (HTTP %1)").arg(done->responseStatusCode()));
    if (ReverseGeocoderDelegate *d = takeDelegate())
        d->reverseGeocoderDidAnswer(this, city);
}

void ReverseGeocoder::requestFailed(HttpRequest *request)
{
    if (request != request_.get())
        return;
    const auto done = std::move(request_);
    Log::write(QStringLiteral("reverse geocoding failed, error %1").arg(done->errorCode()));
    if (ReverseGeocoderDelegate *d = takeDelegate())
        d->reverseGeocoderDidFail(this);
}
