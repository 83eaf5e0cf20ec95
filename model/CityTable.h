#pragma once
#include "model/CityInfo.h"
#include "model/CityInfoGroup.h"

#include <QList>
#include <QMap>
#include <QString>

// All departure cities, read once from the city database among the resources, in database
// order, with the picker's groups (hot cities first, then A to Z) built on first use.
class CityTable final {
public:
    CityTable();
    static CityTable &Instance();

    bool loadDataFromDatabase();  // true when it has just loaded the rows
    // The last load found no database, or one it could not read (whole).
    [[nodiscard]] bool unreadable() const { return unreadable_; }
    [[nodiscard]] const QList<CityInfoPtr> &cityInfoTable() const { return cityInfoTable_; }
    [[nodiscard]] CityInfoPtr getCityByZoneID(int zoneID) const;
    const QList<CityInfoGroupPtr> &indexesList();
    void setupIndexesList();
    // Gives every rank-1 row its pinyin and puts it into the group of its first initial.
    void cityListToDictByInitials(QMap<QString, CityInfoGroupPtr> &groups);

private:
    QList<CityInfoPtr> cityInfoTable_;
    QList<CityInfoGroupPtr> indexesList_;
    bool indexesBuilt_ = false;
    bool unreadable_ = false;
};
