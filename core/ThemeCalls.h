#pragma once
#include <QString>
#include <memory>

class HttpRequest;

// The themed trips' calls: the themes' index, one theme's page for a departure city and one
// special by its keyword.
class ThemeCalls final {
public:
    [[nodiscard]] static std::shared_ptr<HttpRequest> index();
    [[nodiscard]] static std::shared_ptr<HttpRequest> theme(const QString &keyword, const QString &title, int zoneId);
    [[nodiscard]] static std::shared_ptr<HttpRequest> special(const QString &keyword);
};
