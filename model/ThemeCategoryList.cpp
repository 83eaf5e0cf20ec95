/*
 * Reads the whole category list from a reply and converts it to and from an archive map, leaving
 * each category's own fields to ThemeCategory.
 */
#include "model/ThemeCategoryList.h"

#include "model/ArchiveFieldReader.h"

#include <QJsonArray>

namespace {
constexpr QLatin1String kCategoryList("category_list");
}

void ThemeCategoryList::updateListWithDictionary(const QJsonValue &root)
{
    if (!root.isArray())
        return;
    // Built aside from new categories, so none inherits texts from the old list. An empty array
    // therefore empties categoryList.
    QList<ThemeCategory> fresh;
    for (const QJsonValue &element : root.toArray()) {
        if (!element.isObject())
            continue;
        ThemeCategory category;
        category.updateCategoryWithDictionary(element.toObject());
        fresh.append(std::move(category));
    }
    categoryList = std::move(fresh);
}

QVariantMap ThemeCategoryList::encodeWithCoder() const
{
    QVariantList categories;
    for (const ThemeCategory &category : categoryList)
        categories.append(category.encodeWithCoder());
    return {{kCategoryList, categories}};
}

ThemeCategoryList ThemeCategoryList::initWithCoder(const QVariantMap &coder)
{
    ThemeCategoryList list;
    // Only map entries are restored, in stored order; anything else is dropped without ending the
    // loop.
    for (const QVariant &entry : ArchiveFieldReader::list(coder, kCategoryList))
        if (entry.typeId() == QMetaType::QVariantMap)
            list.categoryList.append(ThemeCategory::initWithCoder(entry.toMap()));
    return list;
}
