#pragma once
#include "model/ThemeCategory.h"

#include <QJsonValue>
#include <QList>
#include <QVariantMap>

// The themed-trip categories in reply order, as the category service keeps them on the device.
class ThemeCategoryList final {
public:
    // Takes the reply's root array: each object element becomes a category and the new list
    // replaces the old one. A root that is not an array changes nothing.
    void updateListWithDictionary(const QJsonValue &root);

    [[nodiscard]] QVariantMap encodeWithCoder() const;
    [[nodiscard]] static ThemeCategoryList initWithCoder(const QVariantMap &coder);

    bool operator==(const ThemeCategoryList &other) const = default;

    QList<ThemeCategory> categoryList;  // archive key "category_list"
};
