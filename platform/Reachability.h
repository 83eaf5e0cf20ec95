#pragma once
#include <QByteArrayView>
#include <QString>
#include <optional>

// Internet reachability. Reachable while the kernel's route tables hold a default route (IPv4
// or IPv6) that is up and not a reject route, the rule the system's network monitor applies;
// the tables are read afresh at each question, so the answer follows the network without a
// monitor running or a backend loaded at start-up. Where the tables can't be read, Qt's network
// information backend answers, loaded at the first such question. Tests force a state.
class Reachability final {
public:
    // `routeTables`: the folder holding "route" and "ipv6_route" (the kernel's is /proc/net).
    explicit Reachability(QString routeTables = QStringLiteral("/proc/net"));
    [[nodiscard]] bool isReachable() const;
    void setForced(std::optional<bool> reachable) { forced_ = reachable; }

    // Whether the tables, in the kernel's text form, hold a usable default route; nullopt when
    // neither is a route table.
    [[nodiscard]] static std::optional<bool> defaultRouteIn(QByteArrayView ipv4Table, QByteArrayView ipv6Table);

private:
    [[nodiscard]] bool backendSaysReachable() const;

    std::optional<bool> forced_;
    QString routeTables_;
    mutable std::optional<bool> haveBackend_;
};
