#pragma once
#include <optional>

// Internet reachability as the network monitor reports it; tests force a state.
class Reachability final {
public:
    Reachability();
    [[nodiscard]] bool isReachable() const;
    void setForced(std::optional<bool> reachable) { forced_ = reachable; }

private:
    std::optional<bool> forced_;
    bool haveBackend_ = false;
};
