#pragma once
#include "platform/ui/TableViewCell.h"

// One row of the city list: a city's name (or the located city) on a clear background, with
// the picture of a selected row while it is pressed.
class CityInfoCell final : public TableViewCell {
    Q_OBJECT
public:
    static constexpr const char *kReuseIdentifier = "CityInfoCell";
    static constexpr int kHeight = 40;

    explicit CityInfoCell(QWidget *parent = nullptr);
    ~CityInfoCell() override;

    void setCityName(const QString &name);
};
