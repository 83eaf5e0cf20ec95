/*
 * Gives a city row its fixed look once, in the constructor, so a row taken back from the table's
 * reuse queue needs only a new name through setCityName.
 */
#include "browse/citypicker/CityInfoCell.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/StretchableImage.h"
#include "platform/ui/UiStyle.h"

#include <QLabel>

CityInfoCell::CityInfoCell(QWidget *parent)
    : TableViewCell(Style::Default, QString::fromLatin1(kReuseIdentifier), parent)
{
    setBackgroundColor(Qt::transparent);
    auto *selected = new ImageView;
    selected->setStretchableImage(
        StretchableImage::withLeftTopCaps(Images::named(QStringLiteral("common_tableviewcell_bg_selected")), 10, 10));
    setSelectedBackgroundView(selected);

    QLabel *label = textLabel();
    label->setFont(UiStyle::font(16));
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, UiStyle::text());
    // The same colour as the unselected text, so the name does not change colour when the selected
    // picture appears behind it.
    p.setColor(QPalette::HighlightedText, UiStyle::text());
    label->setPalette(p);
}

CityInfoCell::~CityInfoCell() = default;

void CityInfoCell::setCityName(const QString &name) { textLabel()->setText(name); }
