/*
 * Keeps the banner list in step with its archive file. At start the file is loaded, with the
 * built-in banners as fallback; a later reply replaces the list and is saved at once. Both ways in
 * stop at the same limit.
 */
#include "model/MainPageAdList.h"

#include "platform/AppContext.h"
#include "platform/KeyedArchive.h"

#include <QDir>
#include <QFile>

MainPageAdList MainPageAdList::initWithDefaultData(const QString &serviceUrl)
{
    MainPageAdList list;
    list.loadFromeLocal();
    // This covers a missing file as well as one that gave no banner. The built-in banners are not
    // saved.
    if (list.adList_.isEmpty())
        list.adList_ = builtInAds(serviceUrl);
    return list;
}

MainPageAdList MainPageAdList::initWithDictArray(const QJsonArray &array)
{
    MainPageAdList list;
    list.updateWithDictArray(array);
    return list;
}

QList<MainPageAdInfo> MainPageAdList::builtInAds(const QString &serviceUrl)
{
    // The path is appended directly, so serviceUrl must end with a slash.
    return {
        {QStringLiteral("海上花园城市，享浪漫时光——厦门"), serviceUrl + QStringLiteral("imgs/index_xiamen.jpg"), 350200},
        {QStringLiteral("历史文化名城、逛繁华都市——北京"), serviceUrl + QStringLiteral("imgs/index_beijing.jpg"), 110100},
        {QStringLiteral("椰风沙白浪语，走天涯海角——三亚"), serviceUrl + QStringLiteral("imgs/index_sanya.jpg"), 460200},
    };
}

void MainPageAdList::updateWithDictArray(const QJsonArray &array)
{
    QList<MainPageAdInfo> fresh;
    for (const QJsonValue &element : array) {
        // Counts banners kept, not elements seen, so skipped elements do not use up the limit.
        if (fresh.size() == kMaxBanners)
            break;
        if (element.isObject())
            fresh.append(MainPageAdInfo(element.toObject()));
    }
    // An empty reply would leave the banner nothing to show: keep what is shown and stored.
    if (fresh.isEmpty())
        return;
    adList_ = fresh;
    saveToLocal();
}

QString MainPageAdList::storePath()
{
    return QDir(AppContext::instance().paths().documents()).filePath(QString::fromLatin1(kFileName));
}

bool MainPageAdList::loadFromeLocal()
{
    const QString path = storePath();
    if (!QFile::exists(path))
        return false;
    // Cleared only once the file is known to exist; without a file the current list stays.
    adList_.clear();
    const auto stored = KeyedArchive::read(path, QString::fromLatin1(kRootKey));
    if (stored && stored->typeId() == QMetaType::QVariantList) {
        const QVariantList entries = stored->toList();
        for (const QVariant &entry : entries) {
            if (adList_.size() == kMaxBanners)
                break;
            // An entry that does not decode is dropped and the rest are still read.
            if (auto info = MainPageAdInfo::decode(entry))
                adList_.append(*info);
        }
    }
    return true;
}

bool MainPageAdList::saveToLocal() const
{
    QVariantList entries;
    for (const MainPageAdInfo &info : adList_)
        entries.append(info.encode());
    return KeyedArchive::write(storePath(), QString::fromLatin1(kRootKey), entries);
}
