#pragma once
#include "model/CityInfo.h"

#include <QList>
#include <QString>
#include <memory>

// One group of the city picker: an initial letter, or "热" for the hot cities.
class CityInfoGroup final {
public:
    explicit CityInfoGroup(const QString &title) : cityInfoGroupTitle(title) {}
    QString cityInfoGroupTitle;
    QList<CityInfoPtr> cityList;
};
using CityInfoGroupPtr = std::shared_ptr<CityInfoGroup>;
