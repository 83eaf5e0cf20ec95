/*
 * Answers whether the network counts as reachable: a forced state wins, and without a backend the
 * answer is yes.
 */
#include "platform/Reachability.h"

#include <QNetworkInformation>

Reachability::Reachability()
{
    haveBackend_ = QNetworkInformation::instance() != nullptr
        || QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
}

bool Reachability::isReachable() const
{
    if (forced_)
        return *forced_;
    if (!haveBackend_ || !QNetworkInformation::instance())
        return true;
    const auto r = QNetworkInformation::instance()->reachability();
    // Anything but Disconnected passes, an unknown state included.
    return r != QNetworkInformation::Reachability::Disconnected;
}
