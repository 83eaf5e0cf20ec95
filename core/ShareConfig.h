#pragma once
#include <QJsonObject>
#include <QString>
#include <QVariantMap>

// The texts and picture addresses used when the user shares the application or a route, as
// the service's share configuration file gives them, with built-in defaults for what the file
// leaves out. Archived as a map under the file's own keys.
class ShareConfig final {
public:
    // The defaults.
    ShareConfig();
    // From an archived map; a field missing from it reads as empty (off for the flag).
    [[nodiscard]] static ShareConfig initWithCoder(const QVariantMap &coder);
    [[nodiscard]] QVariantMap encodeWithCoder() const;
    // Each text key present as a text replaces its field; the flag is on exactly when its
    // integer value is 1 (absent or not numeric: off).
    void updateWithRemoteRuleDict(const QJsonObject &dict);

    bool operator==(const ShareConfig &other) const = default;

    bool shareAppShouldWithImg = false;     // "share_app_should_with_img"
    QString shareAppImgUrl;                 // "share_app_img_url"
    QString shareAppContentForm;            // "share_app_content_form"
    QString shareRouteContentForm;          // "share_route_content_form": "%@" title, then "%@" link
    QString shareRouteImgUrl;               // "share_route_img_url"

    // The default route form, and the fixed one used when a configured form does not hold
    // exactly two placeholders.
    static const QString kDefaultRouteForm;
    static const QString kFallbackRouteForm;

private:
    struct Empty {};
    explicit ShareConfig(Empty) {}
};
