/*
 * Lays out a category row once, in the constructor, and afterwards only swaps its texts and
 * picture, so a reused cell costs no new widgets. updateWithCategory has to reset whatever the
 * previous category left behind, including a picture still being loaded.
 */
#include "browse/themes/CateTableCell.h"

#include "platform/ImageCache.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/UiStyle.h"
#include "uikit/PatternBackground.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QUrl>

const QString CateTableCell::kReuseIdentifier = QStringLiteral("cate_cell");

namespace {
constexpr int kSubtitleNames = 4;

QLabel *makeLabel(QWidget *parent, const QFont &font, const QColor &color, const QRect &frame, const QString &name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    // Names are shown literally, even if they contain characters that Qt would otherwise read as
    // rich text.
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setGeometry(frame);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, color);
    label->setPalette(p);
    // Touches pass through to the cell, so a tap on the text still counts as a tap on the row.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *shadow = new QGraphicsDropShadowEffect(label);
    // With no blur and an offset of one pixel down, the shadow is a sharp white copy just below
    // the letters. The label takes ownership of the effect.
    shadow->setOffset(0, 1);
    shadow->setBlurRadius(0);
    shadow->setColor(Qt::white);
    label->setGraphicsEffect(shadow);
    return label;
}

QWidget *hairline(QWidget *parent, int y, const QColor &color)
{
    auto *line = new QWidget(parent);
    line->setGeometry(0, y, 320, 1);
    // A plain QWidget paints its palette's window colour only with this set; without it the line
    // would not show.
    line->setAutoFillBackground(true);
    QPalette p = line->palette();
    p.setColor(QPalette::Window, color);
    line->setPalette(p);
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    return line;
}
}

CateTableCell::CateTableCell(QWidget *parent) : TableViewCell(Style::Subtitle, kReuseIdentifier, parent)
{
    resize(320, kHeight);
    setSelectionStyle(SelectionStyle::None);
    QWidget *content = contentView();
    PatternBackground::fill(content, QStringLiteral("tmall_bg_main"));

    logo_ = new ImageView(content);
    logo_->setObjectName(QStringLiteral("cateLogo"));
    // The picture spans x 12 to 87, and the labels start at 97, leaving a gap of 10.
    logo_->setGeometry(12, 5, 75, 75);
    logo_->setContentMode(ImageView::ContentMode::Center);
    logo_->setAttribute(Qt::WA_TransparentForMouseEvents);
    title_ = makeLabel(content, UiStyle::font(UiStyle::kTitleSize, true), UiStyle::text(), QRect(97, 23, 210, 20),
                       QStringLiteral("cateTitle"));
    subTtile_ = makeLabel(content, UiStyle::font(UiStyle::kSecondarySize), UiStyle::secondaryText(),
                          QRect(97, 46, 210, 20), QStringLiteral("cateSubTitle"));
    hairline(content, 84, QColor(0, 0, 0, 25));
    hairline(content, kHeight, QColor(255, 255, 255, 76));
}

CateTableCell::~CateTableCell() = default;

QString CateTableCell::subtitleFor(const ThemeCategory &category)
{
    QStringList names;
    // mid stops at the end of a shorter list: two sub-categories give "a/b", and none gives an
    // empty string.
    for (const ThemeSubCategory &sub : category.subCategoryList.mid(0, kSubtitleNames))
        names.append(sub.themeTitle);
    return names.join(QLatin1Char('/'));
}

void CateTableCell::updateWithCategory(const ThemeCategory &category)
{
    title_->setText(category.categoryTitle);
    subTtile_->setText(subtitleFor(category));
    // Set on every update because a reused cell may have had a picture requested with
    // AspectFillOnArrival, while the placeholder is to be centred.
    logo_->setContentMode(ImageView::ContentMode::Center);
    const QImage placeholder = Images::named(QStringLiteral("cosmetic9_grass_big"));
    const QUrl url(category.imgUrl);
    if (category.imgUrl.isEmpty() || !url.isValid()) {
        // A reused cell may still be waiting for its previous category's picture, which would
        // otherwise arrive later and replace the placeholder.
        ImageCache::Instance().cancelCurrentImageLoad(logo_);
        logo_->setImage(placeholder);
        return;
    }
    ImageCache::Instance().setImageWithUrl(logo_, url, placeholder, ImageCache::LowPriority | ImageCache::AspectFillOnArrival);
}
