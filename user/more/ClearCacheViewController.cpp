/*
 * Shows how much disk space the image cache takes and empties it on a button press. setup builds
 * the page from the view's width, each item placed below the measured height of the one before.
 * clearCachePressed works once: isCleard_ blocks further calls, and the button is turned white and
 * disabled when the clearing is done.
 */
#include "user/more/ClearCacheViewController.h"

#include "core/ProgressHUDHelper.h"
#include "platform/ImageCache.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/StretchableImage.h"
#include "platform/ui/Button.h"
#include "uikit/PatternBackground.h"
#include "uikit/UINavigationBarCustom.h"
#include "uikit/MoreCellStyle.h"

#include <QLabel>
#include <QResizeEvent>

namespace {
// The label belongs to the given parent. Its transparent background lets the page's pattern show
// through.
QLabel *greyLabel(QWidget *parent, int pixelSize)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: #666666; background: transparent;"));
    return label;
}
}

ClearCacheViewController::ClearCacheViewController(QWidget *parent) : ViewController(parent) {}

ClearCacheViewController::~ClearCacheViewController() = default;

QString ClearCacheViewController::sizeText(qint64 bytes)
{
    // Bytes are divided by 1024 * 1024, so 5767168 bytes read as 5.50M.
    const float megabytes = float(bytes) / 1048576.0f;
    return QStringLiteral("缓存大小: %1M").arg(double(megabytes), 0, 'f', 2);
}

void ClearCacheViewController::viewDidLoad() { setup(); }

void ClearCacheViewController::setup()
{
    setTitle(QStringLiteral("清除图片缓存"));
    UINavigationBarCustom::customNavBackBtnWithTitle(QStringLiteral("设置"), this, this, &ClearCacheViewController::back);
    const int width = view()->width();

    scrollView_ = new ScrollView(view());
    scrollView_->setGeometry(view()->rect());
    auto *content = new QWidget;
    PatternBackground::fill(content);

    QLabel *explanation = greyLabel(content, 14);
    explanation->setWordWrap(true);
    explanation->setText(QStringLiteral("缓存是图片预览文件的数据信息, 清除缓存可以节省空间, 但可能造成部分内容重新加载, 影响显示速度。"));
    // Width first, then adjustSize: the wrapped height that results places the size label below.
    explanation->setFixedWidth(width - 40);
    explanation->adjustSize();
    explanation->move(20, 10);

    cacheSizeLabel_ = greyLabel(content, 14);
    cacheSizeLabel_->setObjectName(QStringLiteral("cacheSizeLabel"));
    cacheSizeLabel_->setAlignment(Qt::AlignCenter);
    // The explanation starts at y 10, so its height plus 20 leaves a gap of 10. With a height of
    // 54 it ends at 64 and this label starts at 74.
    cacheSizeLabel_->setGeometry(20, explanation->height() + 20, width - 40, 20);
    cacheSizeLabel_->setText(sizeText(ImageCache::Instance().diskSize()));

    clearButton_ = new Button(content);
    clearButton_->setObjectName(QStringLiteral("clearButton"));
    // QRect::bottom() is the last row inside the rectangle, hence the + 1 before the gap of 10. A
    // label at 74 with height 20 has its bottom at 93, which puts the button at 104.
    clearButton_->setGeometry(20, cacheSizeLabel_->geometry().bottom() + 1 + 10, 280, 42);
    clearButton_->setBackgroundImage(StretchableImage::named(QStringLiteral("common_btn_orange"), 10, 10, 10, 10));
    clearButton_->setBackgroundImage(StretchableImage::named(QStringLiteral("common_btn_orange_highlight"), 10, 10, 10, 10),
                                     Button::State::Highlighted);
    clearButton_->setTitle(QStringLiteral("清除缓存"));
    connect(clearButton_, &Button::clicked, this, &ClearCacheViewController::clearCachePressed);

    content->resize(width, view()->height());
    scrollView_->setContentView(content);
    isCleard_ = false;
}

void ClearCacheViewController::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    if (scrollView_) {
        scrollView_->setGeometry(rect());
        // The content follows the view's width but its height only grows: after going from 460 to
        // 600 it stays 600 when the view shrinks again. The labels and the button keep the
        // geometry given in setup.
        if (QWidget *content = scrollView_->contentView())
            content->resize(width(), std::max(content->height(), height()));
    }
}

void ClearCacheViewController::back() { navigationController()->popViewControllerAnimated(true); }

void ClearCacheViewController::clearCachePressed()
{
    if (isCleard_)
        return;
    // Set before the work starts, so another call returns at the check above. Only setup resets
    // it.
    isCleard_ = true;
    ProgressHUDHelper::showHUDViewForView(view(), QStringLiteral("正在清除..."));
    ImageCache &cache = ImageCache::Instance();
    // Memory and disk are cleared separately; clearing just one would leave images in the other.
    cache.clearMemory();
    cache.clearDisk();
    cache.cleanDisk();
    ProgressHUDHelper::hideHUD();
    ProgressHUDHelper::showNotice(QStringLiteral("已清除"), 1.0);
    clearButton_->setBackgroundImage(StretchableImage::named(QStringLiteral("common_btn_white"), 10, 10, 10, 10));
    clearButton_->setBackgroundImage(StretchableImage::named(QStringLiteral("common_btn_white_highlight"), 10, 10, 10, 10),
                                     Button::State::Highlighted);
    clearButton_->setTitleColor(Qt::black);
    // The button is disabled on the next line, so the black title has to be set for that state as
    // well as the normal one.
    clearButton_->setTitleColor(Qt::black, Button::State::Disabled);
    clearButton_->setEnabled(false);
    // The size is read again from the cache, so the label shows what is really left on disk and
    // does not assume zero.
    cacheSizeLabel_->setText(sizeText(cache.diskSize()));
}
