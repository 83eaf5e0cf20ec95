#include "platform/Reachability.h"

#include <QFile>
#include <QNetworkInformation>

#include <utility>

namespace {

constexpr unsigned RouteUp = 0x0001;      // RTF_UP
constexpr unsigned RouteReject = 0x0200;  // RTF_REJECT: an "unreachable" route

std::optional<unsigned> hexOf(const QByteArray &field)
{
    bool ok = false;
    const unsigned value = field.toUInt(&ok, 16);
    return ok ? std::optional<unsigned>(value) : std::nullopt;
}

bool usable(std::optional<unsigned> flags) { return flags && (*flags & RouteUp) && !(*flags & RouteReject); }

// One table: nullopt when no line of it is a route line. `isDefault` reads a line's fields.
template <typename IsDefault>
std::optional<bool> scanTable(QByteArrayView table, qsizetype fieldCount, IsDefault isDefault)
{
    std::optional<bool> found;
    for (const QByteArray &line : table.toByteArray().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < fieldCount)
            continue;
        const std::optional<bool> isDefaultRoute = isDefault(fields);
        if (!isDefaultRoute)
            continue;  // the header, or a line that is not a route
        found = found.value_or(false) || *isDefaultRoute;
    }
    return found;
}

// /proc/net/route: Iface Destination Gateway Flags RefCnt Use Metric Mask ...
std::optional<bool> ipv4Default(const QList<QByteArray> &f)
{
    const auto destination = hexOf(f[1]), flags = hexOf(f[3]), mask = hexOf(f[7]);
    if (!destination || !flags || !mask)
        return std::nullopt;
    return *destination == 0 && *mask == 0 && usable(flags);
}

// /proc/net/ipv6_route: destination prefix-length source prefix-length next-hop metric refcount
// use flags device
std::optional<bool> ipv6Default(const QList<QByteArray> &f)
{
    const auto prefixLength = hexOf(f[1]), flags = hexOf(f[8]);
    if (f[0].size() != 32 || !prefixLength || !flags)
        return std::nullopt;
    return *prefixLength == 0 && usable(flags);
}

std::optional<QByteArray> contentsOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

}  // namespace

Reachability::Reachability(QString routeTables) : routeTables_(std::move(routeTables)) {}

std::optional<bool> Reachability::defaultRouteIn(QByteArrayView ipv4Table, QByteArrayView ipv6Table)
{
    std::optional<bool> v4 = scanTable(ipv4Table, 8, ipv4Default);
    if (!v4 && ipv4Table.startsWith("Iface"))
        v4 = false;  // the header alone: a table without routes
    const std::optional<bool> v6 = scanTable(ipv6Table, 10, ipv6Default);
    if (!v4 && !v6)
        return std::nullopt;
    return v4.value_or(false) || v6.value_or(false);
}

bool Reachability::isReachable() const
{
    if (forced_)
        return *forced_;
    const std::optional<QByteArray> v4 = contentsOf(routeTables_ + QStringLiteral("/route"));
    const std::optional<QByteArray> v6 = contentsOf(routeTables_ + QStringLiteral("/ipv6_route"));
    // A kernel without IPv6 has no ipv6_route.
    if (v4 || v6) {
        if (const std::optional<bool> answer = defaultRouteIn(v4.value_or(QByteArray()), v6.value_or(QByteArray())))
            return *answer;
    }
    return backendSaysReachable();
}

bool Reachability::backendSaysReachable() const
{
    if (!haveBackend_)
        haveBackend_ = QNetworkInformation::instance() != nullptr
            || QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    if (!*haveBackend_ || !QNetworkInformation::instance())
        return true;
    return QNetworkInformation::instance()->reachability() != QNetworkInformation::Reachability::Disconnected;
}
