#pragma once
#include <QJsonObject>
#include <QString>
#include <QVariantMap>

// One paragraph of a route's booking guide: a title and its text.
class RouteBookGuide final {
public:
    RouteBookGuide() = default;
    explicit RouteBookGuide(const QJsonObject &dict);  // one element of "remark"

    [[nodiscard]] QVariantMap encodeWithCoder() const;
    [[nodiscard]] static RouteBookGuide initWithCoder(const QVariantMap &coder);

    bool operator==(const RouteBookGuide &other) const = default;

    QString guideTitle;     // "title"
    QString guideDescribe;  // "desc"
};
