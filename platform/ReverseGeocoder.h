#pragma once
#include "platform/WeakDelegate.h"
#include "platform/HttpRequest.h"

#include <QGeoCoordinate>
#include <QString>
#include <QUrl>
#include <memory>

class ReverseGeocoder;

// Receives the answer of a reverse-geocoding call on the main thread. Held weakly.
class ReverseGeocoderDelegate : public DelegateLifeToken {
public:
    virtual ~ReverseGeocoderDelegate() = default;

    // The service answered; city is empty when the answer names none.
    virtual void reverseGeocoderDidAnswer(ReverseGeocoder *geocoder, const QString &city) = 0;
    // The call failed on the way (no connection, time-out, broken body).
    virtual void reverseGeocoderDidFail(ReverseGeocoder *geocoder) = 0;
};

// Asks a map web service for the city at a position: a GET of
// "<service>geocoder?output=json&location=LAT,LNG&key=KEY", answered by a JSON object whose
// "result" / "addressComponent" / "city" is the city's name. One call at a time.
class ReverseGeocoder final : public HttpRequestDelegate {
public:
    ReverseGeocoder() = default;
    ~ReverseGeocoder() override;
    ReverseGeocoder(const ReverseGeocoder &) = delete;
    ReverseGeocoder &operator=(const ReverseGeocoder &) = delete;

    // serviceUrl ends in "/"; the key travels only in the request, never into a log.
    [[nodiscard]] static QUrl requestUrl(const QString &serviceUrl, const QString &key, const QGeoCoordinate &position);
    // The city named by a reply body; empty when the body names none or is no JSON object.
    [[nodiscard]] static QString cityFromReply(const QByteArray &body);

    // Starts a call; false (and nothing sent) while one is running.
    bool start(const QString &serviceUrl, const QString &key, const QGeoCoordinate &position,
               ReverseGeocoderDelegate *delegate);
    void cancel();  // no callback follows
    [[nodiscard]] bool isRunning() const { return request_ != nullptr; }
    [[nodiscard]] HttpRequest *request() const { return request_.get(); }

    void requestFinished(HttpRequest *request) override;
    void requestFailed(HttpRequest *request) override;

private:
    ReverseGeocoderDelegate *takeDelegate();

    std::shared_ptr<HttpRequest> request_;
    WeakDelegate<ReverseGeocoderDelegate> delegate_;
};
