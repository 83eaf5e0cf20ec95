#pragma once
#include "model/CityInfoGroup.h"

#include <QList>
#include <QString>

// The city picker's search: the cities of the letter groups whose full pinyin, pinyin initials
// or name contain a key in any letter case, grouped under their own initial, A to Z. The hot
// group (the first one) is never searched.
class CityPickerSearch final {
public:
    [[nodiscard]] static bool cityMatches(const CityInfo &city, const QString &key);
    // New groups sharing the cities of `groups`; empty when there are fewer than two groups.
    [[nodiscard]] static QList<CityInfoGroupPtr> groupsMatching(const QList<CityInfoGroupPtr> &groups,
                                                                const QString &key);
};
