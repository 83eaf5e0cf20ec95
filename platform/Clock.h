#pragma once
#include <QDateTime>
#include <optional>

// Wall clock of the program; tests set it to a fixed moment or move it on.
class Clock final {
public:
    [[nodiscard]] QDateTime now() const;
    [[nodiscard]] double nowSeconds() const;  // seconds since 1970
    void setFixed(const QDateTime &moment);
    void advance(double seconds);  // moves a fixed clock on; fixes the real one first
    void useRealTime();

private:
    std::optional<QDateTime> fixed_;
};
