#pragma once
#include <QJsonObject>
#include <QString>
#include <QVariantMap>

// One sub-category of a themed-trip category: its name (also the keyword of its theme page)
// and the address of its tile picture. Archived with its category.
class ThemeSubCategory final {
public:
    // "keyword" gives the name, "imgurl" the picture; a sub-category's "title" is not read.
    void updateSubCategoryWithDictionary(const QJsonObject &dict);

    [[nodiscard]] QVariantMap encodeWithCoder() const;
    [[nodiscard]] static ThemeSubCategory initWithCoder(const QVariantMap &coder);

    bool operator==(const ThemeSubCategory &other) const = default;

    QString themeTitle;  // "keyword"
    QString imgUrl;      // "imgurl"
};
