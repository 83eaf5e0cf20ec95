#pragma once
#include <QString>

class QWidget;
class TableViewCell;

// The look of the rows of the "more" and settings menus: indented, white, a 16-point label
// whose highlighted colour is black, a stretchable selected background and, when named, an
// accessory picture.
namespace MoreCellStyle {
void apply(TableViewCell *cell, const QString &selectedBackground = {}, const QString &accessoryImage = {});
// Replaces the accessory picture.
void setAccessoryImage(TableViewCell *cell, const QString &name);
}
