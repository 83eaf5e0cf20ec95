/*
 * Builds the widgets of list rows and fills them. Labels and picture views come out named,
 * coloured through their palette and transparent to the mouse, with one shared styling step behind
 * both kinds of label. Pictures are loaded and cancelled per view through the shared ImageCache,
 * and text height is worked out from font metrics alone.
 */
#include "uikit/ListRowParts.h"

#include "platform/ImageCache.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/StretchableImage.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/UiStyle.h"
#include "uikit/UIElidedLabel.h"

#include <QFontMetrics>
#include <QLabel>
#include <QUrl>

namespace ListRowParts {

namespace {
// The view has no parent when returned, so the caller must hand it on, as setRouteListBackgrounds
// does to the cell.
ImageView *background(const QString &picture)
{
    auto *view = new ImageView;
    view->setStretchableImage(StretchableImage::withLeftTopCaps(Images::named(picture), 10, 10));
    return view;
}
}

namespace {
QLabel *styled(QLabel *label, const QFont &font, const QColor &color, const QString &name)
{
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, color);
    label->setPalette(p);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}
}

QLabel *label(QWidget *parent, const QFont &font, const QColor &color, const QString &name)
{
    return styled(new QLabel(parent), font, color, name);
}

QLabel *titleLabel(QWidget *parent, const QFont &font, const QColor &color, const QString &name, int lines)
{
    return styled(new UIElidedLabel(lines, parent), font, color, name);
}

ImageView *pictureView(QWidget *parent, const QString &name)
{
    auto *view = new ImageView(parent);
    view->setObjectName(name);
    view->setAutoFillBackground(true);
    QPalette p = view->palette();
    p.setColor(QPalette::Window, UiStyle::placeholder());
    view->setPalette(p);
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    return view;
}

void setRouteListBackgrounds(TableViewCell *cell)
{
    cell->setBackgroundView(background(QStringLiteral("routelist_cell_bg")));
    cell->setSelectedBackgroundView(background(QStringLiteral("routelist_cell_bg_highlight")));
}

void showPicture(ImageView *view, const QString &address, const QImage &placeholder, bool download)
{
    ImageCache &cache = ImageCache::Instance();
    const QUrl url(address);
    if (!download || address.isEmpty() || !url.isValid()) {
        // An earlier load for this view is cancelled first; otherwise its picture could still
        // arrive and replace the placeholder after the row has been filled with another item.
        cache.cancelCurrentImageLoad(view);
        view->setContentMode(ImageView::ContentMode::Center);
        view->setImage(placeholder);
        return;
    }
    cache.setImageWithUrl(view, url, placeholder, ImageCache::LowPriority | ImageCache::AspectFillOnArrival);
}

int fittedTextHeight(const QLabel *label, int width, int lines)
{
    const QFontMetrics metrics(label->font());
    const QRect needed = metrics.boundingRect(QRect(0, 0, std::max(1, width), 1000), Qt::TextWordWrap, label->text());
    // With a line spacing of 16 and two lines allowed, text that wraps to a height of 48 gets 32.
    // The outer maximum keeps one line's height even for empty text.
    return std::max(metrics.height(), std::min(needed.height(), metrics.lineSpacing() * lines));
}

}
