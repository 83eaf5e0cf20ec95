/*
 * Lays out sub-categories as a grid of picture buttons with captions and reports a click by
 * calling opened_ with the tile's position in the list. The constructor copies the list, so those
 * positions stay valid for the panel's life. viewDidLoad() builds the tiles and, as its last step,
 * sizes the view with heightFor().
 */
#include "browse/themes/SubCateViewController.h"

#include "platform/ImageCache.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/UiStyle.h"
#include "platform/ui/Button.h"
#include "uikit/PatternBackground.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QUrl>

SubCateViewController::SubCateViewController(const QList<ThemeSubCategory> &subCates,
                                             std::function<void(int index)> opened, QWidget *parent)
    : ViewController(parent), subCates_(subCates), opened_(std::move(opened))
{
}

SubCateViewController::~SubCateViewController() = default;

int SubCateViewController::heightFor(qsizetype count)
{
    // Rounds up to whole rows: 5 tiles give (5 + 3) / 4 = 2 rows and a height of 93 * 2 + 19 =
    // 205. No tiles give 0 rows, leaving just the 19 of room.
    const qsizetype rows = (count + kColumns - 1) / kColumns;
    return int(kTileHeight * rows + kBottomRoom);
}

void SubCateViewController::viewDidLoad()
{
    QWidget *v = view();
    PatternBackground::fill(v, QStringLiteral("tmall_bg_furley"));

    // Whole pixels per column: a width of 375 gives 93, which leaves 3 pixels free at the right.
    const int quarter = DeviceProfile::current().screenWidth() / kColumns;
    const QImage placeholder = Images::named(QStringLiteral("cosmetic9_grass_small"));
    // The placeholder sets the button size, so the grid is the same whatever size the downloaded
    // pictures have.
    const QSize iconSize = placeholder.deviceIndependentSize().toSize();
    for (int i = 0; i < subCates_.size(); ++i) {
        const ThemeSubCategory &sub = subCates_.at(i);
        auto *tile = new QWidget(v);
        // Tile 5 lands in column 1 of row 1, at x = quarter and y = 93.
        tile->setGeometry(quarter * (i % kColumns), kTileHeight * (i / kColumns), quarter, kTileHeight);

        auto *button = new Button(tile);
        button->setObjectName(QStringLiteral("subCateBtn%1").arg(i));
        button->setProperty("tag", i);
        button->setGeometry(QRect(QPoint(12, 15), iconSize));
        auto *picture = new ImageView(button);
        picture->setGeometry(button->rect());
        picture->setContentMode(ImageView::ContentMode::Center);
        // The picture covers the button, so it must let clicks through to it.
        picture->setAttribute(Qt::WA_TransparentForMouseEvents);
        const QUrl url(sub.imgUrl);
        if (sub.imgUrl.isEmpty() || !url.isValid())
            picture->setImage(placeholder);
        else
            ImageCache::Instance().setImageWithUrl(picture, url, placeholder,
                                                   ImageCache::LowPriority | ImageCache::AspectFillOnArrival);
        connect(button, &Button::clicked, this, [this, i] {
            if (opened_)
                opened_(i);
        });
        tiles_.append(button);

        auto *label = new QLabel(tile);
        label->setObjectName(QStringLiteral("subCateTitle"));
        // Plain text keeps QLabel from reading markup in the service's title.
        label->setTextFormat(Qt::PlainText);
        label->setText(sub.themeTitle);
        label->setGeometry(3, iconSize.height() + 15, quarter - 6, 16);
        label->setAlignment(Qt::AlignCenter);
        label->setFont(UiStyle::font(UiStyle::kSecondarySize, true));
        QPalette lp = label->palette();
        lp.setColor(QPalette::WindowText, QColor::fromRgbF(0.953f, 0.953f, 0.953f));
        label->setPalette(lp);
        auto *shadow = new QGraphicsDropShadowEffect(label);
        shadow->setOffset(0, 1);
        shadow->setBlurRadius(0);
        shadow->setColor(Qt::black);
        label->setGraphicsEffect(shadow);
    }
    v->resize(DeviceProfile::current().screenWidth(), heightFor(subCates_.size()));
}
