#pragma once
#include <QString>
#include <QUrl>
#include <functional>

// The one place that hands addresses to the system: telephone calls ("tel:"), the system
// settings ("prefs:"), mail ("mailto:") and web pages (http and https, in the system browser).
// Anything else is refused. Tests replace the backend to record what would have been opened.
class UrlOpener final {
public:
    using Backend = std::function<bool(const QUrl &url)>;

    static UrlOpener &Instance();

    // Opens an allowed address through the backend; false when refused or not opened.
    bool openUrl(const QUrl &url);
    bool openUrl(const QString &address) { return openUrl(QUrl(address)); }
    [[nodiscard]] static bool canOpenUrl(const QUrl &url);
    // What the user is told when the address could not be opened.
    [[nodiscard]] static QString notOpenedText(const QUrl &url);
    // An absolute http or https address with a host.
    [[nodiscard]] static bool isWebAddress(const QUrl &url);
    [[nodiscard]] static bool isWebAddress(const QString &address) { return isWebAddress(QUrl(address.trimmed(), QUrl::StrictMode)); }

    // Replaces the backend (empty: the system's again).
    void setBackend(Backend backend) { backend_ = std::move(backend); }

private:
    Backend backend_;
};
