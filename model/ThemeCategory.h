#pragma once
#include "model/ThemeSubCategory.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariantMap>

// One themed-trip category: its keyword (sent as "en" with its theme pages), name, subtitle,
// picture and sub-categories. Archived in the stored category list. The screen makes a tile per
// sub-category and the list is stored for long: a category keeps the first kMaxSubCategories
// (the service's lists hold tens), from a reply and from the archive alike.
class ThemeCategory final {
public:
    static constexpr int kMaxSubCategories = 100;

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
