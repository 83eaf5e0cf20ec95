/*
 * Holds the keyword list in memory and mirrors it to one archive file, which the constructor
 * loads. Adding a new keyword or removing one changes the list first and then saves it, and a
 * failed save puts the old list back.
 */
#include "model/WandeloSearchHistory.h"

#include "platform/AppContext.h"
#include "platform/KeyedArchive.h"

#include <QDir>
#include <QFile>

WandeloSearchHistory::WandeloSearchHistory() { loadFromLocal(); }

WandeloSearchHistory &WandeloSearchHistory::Instance() { return AppContext::instance().single<WandeloSearchHistory>(); }

bool WandeloSearchHistory::addKeyword(const QString &keyword)
{
    if (keyword.isEmpty())
        return true;
    if (keywordList_.contains(keyword)) {
        // Nothing is saved on this path, so true does not mean that the new position is on disk.
        bringKeywordToHead(keyword);
        return true;
    }
    keywordList_.prepend(keyword);
    if (saveToLocal())
        return true;
    // The new keyword is still at the front, so dropping the first entry restores the list
    // exactly.
    keywordList_.removeFirst();
    return false;
}

bool WandeloSearchHistory::removeKeyword(const QString &keyword)
{
    // A full copy is needed because removeAll loses the keyword's position.
    const QStringList before = keywordList_;
    keywordList_.removeAll(keyword);
    if (saveToLocal())
        return true;
    keywordList_ = before;
    return false;
}

void WandeloSearchHistory::bringKeywordToHead(const QString &keyword)
{
    // The contains check keeps an unknown keyword from being added by the prepend below.
    if (keywordList_.size() < 2 || !keywordList_.contains(keyword))
        return;
    keywordList_.removeAll(keyword);
    keywordList_.prepend(keyword);
}

QString WandeloSearchHistory::storePath()
{
    return QDir(AppContext::instance().paths().documents()).filePath(QString::fromLatin1(kFileName));
}

bool WandeloSearchHistory::loadFromLocal()
{
    const QString path = storePath();
    if (!QFile::exists(path))
        return false;
    const auto stored = KeyedArchive::read(path, QString::fromLatin1(kRootKey));
    if (!stored || stored->typeId() != QMetaType::QVariantList) {
        KeyedArchive::keepAsideUnreadable(path);
        return true;
    }
    QStringList keywords;
    // Entries that are not text, are empty or repeat an earlier one are dropped: a, "", b, a loads
    // as a, b.
    for (const QVariant &entry : stored->toList())
        if (entry.typeId() == QMetaType::QString && !entry.toString().isEmpty() && !keywords.contains(entry.toString()))
            keywords.append(entry.toString());
    keywordList_ = keywords;
    return true;
}

bool WandeloSearchHistory::saveToLocal() const
{
    return KeyedArchive::write(storePath(), QString::fromLatin1(kRootKey), keywordList_);
}
