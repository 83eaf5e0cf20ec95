/*
 * Restyles a cell it is given, in place. apply sets the indentation, colours and font, then adds a
 * selected background and an accessory only for names that are not empty; the accessory goes
 * through setAccessoryImage, which can also be called alone later.
 */
#include "uikit/MoreCellStyle.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/StretchableImage.h"
#include "platform/ui/TableViewCell.h"

#include <QFont>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

namespace MoreCellStyle {

void apply(TableViewCell *cell, const QString &selectedBackground, const QString &accessoryImage)
{
    cell->setIndentationLevel(1);
    cell->setBackgroundColor(Qt::white);
    QFont font = cell->textLabel()->font();
    font.setPixelSize(16);
    cell->textLabel()->setFont(font);
    // The palette is copied, changed and set back, so the label's other colour roles stay as they
    // were.
    QPalette palette = cell->textLabel()->palette();
    palette.setColor(QPalette::HighlightedText, Qt::black);
    cell->textLabel()->setPalette(palette);
    if (!selectedBackground.isEmpty()) {
        auto *selected = new ImageView;
        selected->setStretchableImage(StretchableImage::named(selectedBackground, 10, 10, 10, 10));
        cell->setSelectedBackgroundView(selected);
    }
    if (!accessoryImage.isEmpty())
        setAccessoryImage(cell, accessoryImage);
}

void setAccessoryImage(TableViewCell *cell, const QString &name)
{
    auto *accessory = new ImageView(Images::named(name));
    accessory->sizeToFit();
    cell->setAccessoryView(accessory);
}

}
