#include "uikit/UINoticeView.h"

#include "core/NetTool.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/UiStyle.h"
#include "platform/ui/Button.h"
#include "uikit/PatternBackground.h"
#include "uikit/UIContentViewMgrDelegate.h"

#include <QFontMetrics>
#include <QLabel>
#include <algorithm>

namespace {
enum class Kind { Warning, Empty };

struct StatusEntry {
    Kind kind = Kind::Warning;
    // Points at a string literal, which lives as long as the program, so an entry can be returned
    // by value without copying text.
    const char16_t *text = u"";
    bool refreshButton = false;
};

const QString kRefresh = QStringLiteral("刷新");

// Picture, default text and default button of each status; any other is NoticeUnknownError.
StatusEntry entryFor(NoticeStatus status)
{
    switch (status) {
    case NoticeNetworkFailure:
        return {Kind::Warning, u"网络不给力哦，请稍后重试。", true};
    case NoticeNoRoutes:
        return {Kind::Empty, u"抱歉，没有找到符合条件的线路，试试其他条件吧。", false};
    case NoticeRouteLoadFailed:
        return {Kind::Warning, u"线路数据加载失败，请刷新重试。", true};
    case NoticeRouteExpired:
        return {Kind::Warning, u"请求的线路已过期。", false};
    case NoticeRouteReloadFailed:
        return {Kind::Warning, u"线路数据加载失败，请刷新重试。", true};
    case NoticeNoAgencies:
        return {Kind::Empty, u"未找到符合条件的旅行社。", false};
    case NoticeAgencyListFailed:
        return {Kind::Warning, u"旅行社数据加载失败，请刷新重试。", true};
    case NoticeAgencyUnavailable:
        return {Kind::Warning, u"所请求的旅行社信息无法显示。", false};
    case NoticeAgencyDetailFailed:
        return {Kind::Warning, u"旅行社信息加载失败，请刷新重试。", false};
    case NoticeNoOrders:
        return {Kind::Empty, u"您还没有任何订单记录。", false};
    case NoticeNoFavorites:
        return {Kind::Empty, u"您暂时没有收藏任何线路。", false};
    default:
        return {Kind::Warning, u"额哦，出现未知错误。", false};
    }
}

constexpr int kPictureTop = 65;
constexpr int kLabelWidth = 240;
constexpr int kLabelGap = 15;
constexpr int kButtonGap = 50;
constexpr int kButtonWidth = 130;
constexpr int kButtonHeight = 34;
}

UINoticeView::UINoticeView(NoticeStatus status, const QString &info, const QString &buttonText, QWidget *parent)
    : QWidget(parent), status_(status)
{
    setProperty("tag", kTag);
    // Opaque in the screens' background and down to the bottom of its place, so that content
    // left under it (stored rows, a form) neither shows through its text and button nor peeks
    // out below it.
    setGeometry(0, 0, kWidth, std::max(kHeight, parent ? parent->height() : 0));
    PatternBackground::fill(this);

    const StatusEntry entry = entryFor(status);
    QString text = info.isNull() ? QString::fromUtf16(entry.text) : info;
    if (status == NoticeNetworkFailure && !NetTool::isNetAvaiable())
        text = QStringLiteral("无可用网络连接，请检查后重试。");
    QString button = entry.refreshButton ? kRefresh : QString();
    if (!buttonText.isEmpty())
        button = buttonText;
    if (entry.kind == Kind::Warning)
        loadWarningViewWithText(text, button);
    else
        loadEmptyNoticeViewWithText(text, button);
}

UINoticeView::~UINoticeView() { delegate_.reset(nullptr); }

bool UINoticeView::isNoticeView(const QWidget *widget)
{
    // A widget without the property gives an invalid QVariant, whose toInt() is 0 and so differs
    // from kTag.
    return widget && widget->property("tag").toInt() == kTag;
}

void UINoticeView::loadWarningViewWithText(const QString &text, const QString &buttonText)
{
    load(QStringLiteral("icon_warning"), text, buttonText);
}

void UINoticeView::loadEmptyNoticeViewWithText(const QString &text, const QString &buttonText)
{
    load(QStringLiteral("icon_empty"), text, buttonText);
}

// Everything is centred on the width of the screen, stacked from the picture down.
void UINoticeView::load(const QString &pictureName, const QString &text, const QString &buttonText)
{
    const int screenWidth = DeviceProfile::current().screenWidth();
    pictureName_ = pictureName;
    picture_ = new ImageView(Images::named(pictureName), this);
    picture_->sizeToFit();
    picture_->move((screenWidth - picture_->width()) / 2, kPictureTop);

    label_ = new QLabel(this);
    label_->setTextFormat(Qt::PlainText);
    label_->setWordWrap(true);
    label_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label_->setFont(UiStyle::font(UiStyle::kBodySize));
    QPalette palette = label_->palette();
    palette.setColor(QPalette::WindowText, UiStyle::secondaryText());
    label_->setPalette(palette);
    label_->setText(text);
    // Measures the text wrapped at kLabelWidth; the height of 10000 leaves room for as many lines
    // as it needs.
    const QRect fitted = QFontMetrics(label_->font())
                             .boundingRect(QRect(0, 0, kLabelWidth, 10000), Qt::AlignHCenter | Qt::TextWordWrap, text);
    // Adds 2 to the measured width but stays within the wrapping width: a text 100 wide gets a
    // label 102 wide, at x = (320 - 102) / 2 = 109 on a screen 320 wide, and one 240 wide stays at
    // 240.
    const int labelWidth = std::min(kLabelWidth, fitted.width() + 2);
    // QRect::bottom() is top + height - 1, hence the + 1: a picture 80 high ends at 144, and the
    // label starts at 144 + 1 + 15 = 160.
    label_->setGeometry((screenWidth - labelWidth) / 2, picture_->geometry().bottom() + 1 + kLabelGap, labelWidth,
                        fitted.height());

    if (buttonText.isEmpty())
        return;
    button_ = new Button(this);
    button_->setGeometry((screenWidth - kButtonWidth) / 2, label_->geometry().bottom() + 1 + kButtonGap, kButtonWidth,
                         kButtonHeight);
    button_->setFont(UiStyle::font(UiStyle::kBodySize, true));
    button_->setBackgroundImage(
        StretchableImage::withLeftTopCaps(Images::named(QStringLiteral("common_btn_green")), 10, 10));
    button_->setBackgroundImage(
        StretchableImage::withLeftTopCaps(Images::named(QStringLiteral("common_btn_green_highlight")), 10, 10),
        Button::State::Highlighted);
    button_->setTitle(buttonText);
    connect(button_, &Button::clicked, this, [this] { buttonPressed(button_); });
}

void UINoticeView::buttonPressed(QAbstractButton *button)
{
    // The delegate may have this view taken down during the call, so nothing is touched after it.
    if (delegate_)
        delegate_->contentViewButtonPressed(button);
}
