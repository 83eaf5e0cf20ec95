#pragma once
#include <QJsonObject>
#include <QString>

// One banner of a theme page: a theme special's caption, keyword and picture.
class ThemeTripBanner final {
public:
    ThemeTripBanner() = default;
    [[nodiscard]] static ThemeTripBanner withDictionary(const QJsonObject &dict);
    void updateBannerWithDictionary(const QJsonObject &dict);

    QString themeSpecialTitle;    // "title": the caption, and the special page's title source
    QString themeSpecialKeyword;  // "keyword": sent as "en" with the special's request
    QString themeSpecialImg;      // "imgurl"
};
