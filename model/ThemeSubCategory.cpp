/*
 * Reads a sub-category from reply JSON and converts it to and from the map that its category nests
 * in the archive.
 */
#include "model/ThemeSubCategory.h"

#include "model/ArchiveFieldReader.h"
#include "model/ThemeFieldReader.h"

namespace {
// Used for both the reply and the archive, so changing a key alters how both are read.
constexpr QLatin1String kKeyword("keyword");
constexpr QLatin1String kImgUrl("imgurl");
}

void ThemeSubCategory::updateSubCategoryWithDictionary(const QJsonObject &dict)
{
    ThemeFieldReader::readText(dict, kKeyword, themeTitle);
    ThemeFieldReader::readText(dict, kImgUrl, imgUrl);
}

QVariantMap ThemeSubCategory::encodeWithCoder() const
{
    QVariantMap coder;
    ArchiveFieldReader::writeText(coder, kKeyword, themeTitle);
    ArchiveFieldReader::writeText(coder, kImgUrl, imgUrl);
    return coder;
}

ThemeSubCategory ThemeSubCategory::initWithCoder(const QVariantMap &coder)
{
    ThemeSubCategory sub;
    ArchiveFieldReader::readText(coder, kKeyword, sub.themeTitle);
    ArchiveFieldReader::readText(coder, kImgUrl, sub.imgUrl);
    return sub;
}
