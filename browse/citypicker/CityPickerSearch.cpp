/*
 * Filters the picker's groups by a key in two passes: matches are gathered per group title in a
 * hash, then read out by letter, since a hash keeps no order.
 */
#include "browse/citypicker/CityPickerSearch.h"

#include <QHash>

bool CityPickerSearch::cityMatches(const CityInfo &city, const QString &key)
{
    // An empty key matches every city, because any string contains the empty one.
    return city.pinyinFull.contains(key, Qt::CaseInsensitive) || city.pinyinAbbr.contains(key, Qt::CaseInsensitive)
        || city.cityName.contains(key, Qt::CaseInsensitive);
}

QList<CityInfoGroupPtr> CityPickerSearch::groupsMatching(const QList<CityInfoGroupPtr> &groups, const QString &key)
{
    QList<CityInfoGroupPtr> result;
    if (groups.size() < 2)
        return result;
    QHash<QString, CityInfoGroupPtr> byTitle;
    for (qsizetype g = 1; g < groups.size(); ++g) {
        const CityInfoGroupPtr &source = groups.at(g);
        for (const CityInfoPtr &city : source->cityList) {
            if (!city || !cityMatches(*city, key))
                continue;
            // The reference points into the hash, so filling it stores the new group there; source
            // groups sharing a title merge into one.
            CityInfoGroupPtr &found = byTitle[source->cityInfoGroupTitle];
            if (!found)
                found = std::make_shared<CityInfoGroup>(source->cityInfoGroupTitle);
            found->cityList.append(city);
        }
    }
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        if (const CityInfoGroupPtr group = byTitle.value(QString(QLatin1Char(letter))))
            result.append(group);
    return result;
}
