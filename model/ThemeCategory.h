#pragma once
#include "model/ThemeSubCategory.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariantMap>

// One themed-trip category: its keyword (sent as "en" with its theme pages), name, subtitle,
// picture and sub-categories. Archived in the stored category list.
class ThemeCategory final {
public:
    // Texts by the themed-trip reading rule; "subcategory" replaces the sub-categories when it
    // is an array (elements that are not objects are skipped).
    void updateCategoryWithDictionary(const QJsonObject &dict);

    [[nodiscard]] QVariantMap encodeWithCoder() const;
    [[nodiscard]] static ThemeCategory initWithCoder(const QVariantMap &coder);

    bool operator==(const ThemeCategory &other) const = default;

    QString keyword;                           // "keyword"
    QString categoryTitle;                     // "title"
    QString subTitle;                          // "subtitle" (kept, not shown)
    QString imgUrl;                            // "imgurl"
    QList<ThemeSubCategory> subCategoryList;   // "subcategory"; archive key "subcategorylist"
};
