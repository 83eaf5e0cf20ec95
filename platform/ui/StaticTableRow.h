#pragma once
#include "platform/ui/TableViewCell.h"

#include <QImage>
#include <QList>
#include <QString>
#include <functional>

// One row of a static table: its texts, an optional picture and accessory (a mark or any
// widget, such as a switch, which the row's cell takes over), and what a tap does.
struct StaticTableRow {
    QString title;
    QString detail;
    QImage image;
    TableViewCell::AccessoryType accessory = TableViewCell::AccessoryType::None;
    QWidget *accessoryView = nullptr;
    bool selectable = true;  // false: no highlight and taps do nothing
    int height = 44;
    std::function<void()> onSelect;
};

// A section of a static table: optional header and footer texts and its rows.
struct StaticTableSection {
    QString headerTitle;
    QString footerTitle;
    QList<StaticTableRow> rows;
};
