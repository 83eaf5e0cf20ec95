/*
 * Fills a themed-trip category from a service reply and turns it into and back out of its archive
 * map. Replies go through ThemeFieldReader and archives through ArchiveFieldReader, and both paths
 * leave each sub-category to ThemeSubCategory. The two forms share their text keys, but the
 * sub-category list has a key of its own in each.
 */
#include "model/ThemeCategory.h"

#include "model/ArchiveFieldReader.h"
#include "model/ThemeFieldReader.h"

namespace {
constexpr QLatin1String kKeyword("keyword");
constexpr QLatin1String kTitle("title");
constexpr QLatin1String kSubtitle("subtitle");
constexpr QLatin1String kImgUrl("imgurl");
constexpr QLatin1String kSubcategory("subcategory");
constexpr QLatin1String kSubcategoryList("subcategorylist");
}

void ThemeCategory::updateCategoryWithDictionary(const QJsonObject &dict)
{
    ThemeFieldReader::readText(dict, kKeyword, keyword);
    ThemeFieldReader::readText(dict, kTitle, categoryTitle);
    ThemeFieldReader::readText(dict, kSubtitle, subTitle);
    ThemeFieldReader::readText(dict, kImgUrl, imgUrl);
    // Each element is read into a new ThemeSubCategory, so nothing of the replaced ones carries
    // over.
    ThemeFieldReader::readList(dict, kSubcategory, subCategoryList, [](const QJsonObject &o) {
        ThemeSubCategory sub;
        sub.updateSubCategoryWithDictionary(o);
        return sub;
    }, kMaxSubCategories);
}

QVariantMap ThemeCategory::encodeWithCoder() const
{
    QVariantMap coder;
    ArchiveFieldReader::writeText(coder, kKeyword, keyword);
    ArchiveFieldReader::writeText(coder, kTitle, categoryTitle);
    ArchiveFieldReader::writeText(coder, kSubtitle, subTitle);
    ArchiveFieldReader::writeText(coder, kImgUrl, imgUrl);
    QVariantList subs;
    for (const ThemeSubCategory &sub : subCategoryList)
        subs.append(sub.encodeWithCoder());
    coder.insert(kSubcategoryList, subs);
    return coder;
}

ThemeCategory ThemeCategory::initWithCoder(const QVariantMap &coder)
{
    ThemeCategory category;
    ArchiveFieldReader::readText(coder, kKeyword, category.keyword);
    ArchiveFieldReader::readText(coder, kTitle, category.categoryTitle);
    ArchiveFieldReader::readText(coder, kSubtitle, category.subTitle);
    ArchiveFieldReader::readText(coder, kImgUrl, category.imgUrl);
    for (const QVariant &entry : ArchiveFieldReader::list(coder, kSubcategoryList)) {
        // Tested before each append: with 100 held, the next entry ends the loop. Entries that are
        // not maps are passed over and use up none of the 100.
        if (category.subCategoryList.size() >= kMaxSubCategories)
            break;
        if (entry.typeId() == QMetaType::QVariantMap)
            category.subCategoryList.append(ThemeSubCategory::initWithCoder(entry.toMap()));
    }
    return category;
}
