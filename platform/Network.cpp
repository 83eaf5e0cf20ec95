#include "platform/Network.h"

#include "platform/HttpRequest.h"

#include <QNetworkAccessManager>
#include <QNetworkCookieJar>

Network::Network() = default;

Network::~Network()
{
    cancelAll();
    manager_.reset();
    pictureManager_.reset();
}

QNetworkAccessManager &Network::accessManager()
{
    if (!manager_)
        manager_ = std::make_unique<QNetworkAccessManager>();
    return *manager_;
}

QNetworkAccessManager &Network::pictureAccessManager()
{
    if (!pictureManager_)
        pictureManager_ = std::make_unique<QNetworkAccessManager>();
    return *pictureManager_;
}

void Network::requestEnded(HttpRequest *request)
{
    running_.remove(request);
    if (!running_.isEmpty() || !clearCredentialsWhenIdle_)
        return;
    clearCredentialsWhenIdle_ = false;
    accessManager().clearAccessCache();
}

void Network::clearSession()
{
    QNetworkAccessManager &nam = accessManager();
    nam.setCookieJar(new QNetworkCookieJar(&nam));
    // Requests on their way (a logout's own among them) keep their connections: clearing the
    // access or connection cache would drop them. Open connections carry no session.
    if (running_.isEmpty())
        nam.clearAccessCache();
    else
        clearCredentialsWhenIdle_ = true;
}

void Network::cancelAll()
{
    const auto list = running_.values();
    for (HttpRequest *r : list) {
        if (running_.contains(r))
            r->clearDelegatesAndCancel();
    }
}
