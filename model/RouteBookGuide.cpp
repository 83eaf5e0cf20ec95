/*
 * Reads a guide paragraph from reply JSON and converts it to and from a keyed archive map.
 */
#include "model/RouteBookGuide.h"

#include "model/ArchiveFieldReader.h"
#include "model/WandeloFieldReader.h"

namespace {
// Archive keys, shared by encodeWithCoder and initWithCoder and distinct from the reply's "title"
// and "desc"; after a rename, texts archived under the old key would no longer be found.
const QLatin1String kTitle("bookGuideTitle");
const QLatin1String kDesc("bookGuideDesc");
}

RouteBookGuide::RouteBookGuide(const QJsonObject &dict)
{
    WandeloFieldReader::readText(dict, QLatin1String("title"), guideTitle);
    WandeloFieldReader::readText(dict, QLatin1String("desc"), guideDescribe);
}

QVariantMap RouteBookGuide::encodeWithCoder() const
{
    QVariantMap coder;
    ArchiveFieldReader::writeText(coder, kTitle, guideTitle);
    ArchiveFieldReader::writeText(coder, kDesc, guideDescribe);
    return coder;
}

RouteBookGuide RouteBookGuide::initWithCoder(const QVariantMap &coder)
{
    RouteBookGuide guide;
    ArchiveFieldReader::readText(coder, kTitle, guide.guideTitle);
    ArchiveFieldReader::readText(coder, kDesc, guide.guideDescribe);
    return guide;
}
