#pragma once
#include <QString>
#include <memory>

class HttpRequest;

// The configuration calls: the API token (with the API account), the business configuration
// and the main page's recommended pictures.
class ConfigCalls final {
public:
    [[nodiscard]] static std::shared_ptr<HttpRequest> apiToken(const QString &account, const QString &passwordDigest);
    [[nodiscard]] static std::shared_ptr<HttpRequest> businessConfiguration();
    [[nodiscard]] static std::shared_ptr<HttpRequest> recommendedPictures();
};
