/*
 * Loads one agency's record by the id in its summary and shows it as a scrolling page above a
 * fixed call bar. The constructor starts the request; a parsed reply is stored in
 * tAgencyDetailInfo_ and drawn through contentViewMgrUpdateView, while failures go to
 * UIContentViewMgr as notices whose button repeats the request. The scroll view and call bar are
 * made when the first record is drawn, and each drawing builds a new content widget with
 * RecordLayout. A call goes from the button's title through an action sheet to OpenUrlHelper.
 */
#include "browse/agencies/TravelAgencyViewController.h"

#include "core/AgencyCalls.h"
#include "core/CallAddress.h"
#include "core/OpenUrlHelper.h"
#include "core/ProgressHUDHelper.h"
#include "core/RespondDataHelper.h"

#include "platform/Analytics.h"
#include "platform/Log.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/StretchableImage.h"
#include "platform/ui/UiStyle.h"
#include "platform/ui/Button.h"
#include "uikit/NoticeStatus.h"
#include "uikit/PatternBackground.h"
#include "uikit/UIContentViewMgr.h"
#include "uikit/UINavigationBarCustom.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QResizeEvent>

namespace {
const QString kPageName = QStringLiteral("t_agency_detail");
constexpr int kMargin = 15;
constexpr int kValueIndent = 83;
constexpr int kGroupGap = 15;

StretchableImage stretched(const QString &name, int left, int top)
{
    return StretchableImage::withLeftTopCaps(Images::named(name), left, top);
}

// Lays the record out top to bottom in the content widget at a running position.
class RecordLayout final {
public:
    // width is the usable text width with both margins already taken off; the left margin is added
    // when a label is placed.
    RecordLayout(QWidget *content, int width) : content_(content), width_(width) {}

    [[nodiscard]] int y() const { return y_; }
    void skip(int points) { y_ += points; }

    // Places a label at the current y_ without moving y_, so that row() can set a title and its
    // value side by side. Callers add the height and the gap themselves.
    QLabel *label(const QString &text, const QFont &font, const QColor &color, int x, int width)
    {
        auto *l = new QLabel(content_);
        // Record text is shown literally; the default text format of QLabel could take markup in
        // it for rich text.
        l->setTextFormat(Qt::PlainText);
        l->setWordWrap(true);
        l->setFont(font);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, color);
        l->setPalette(p);
        l->setText(text);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Wrapped text needs its height for this exact width. When the label reports no positive
        // height for it, the size hint is used instead.
        const int height = l->heightForWidth(width) > 0 ? l->heightForWidth(width) : l->sizeHint().height();
        l->setGeometry(x, y_, width, height);
        l->show();
        return l;
    }

    void name(const QString &text)
    {
        QLabel *l = label(text, UiStyle::font(18, true), UiStyle::text(), kMargin, width_);
        l->setObjectName(QStringLiteral("tAgencyNameLabel"));
        // A name 22 high that starts at y 10 leaves the next item at 10 + 22 + 10 = 42.
        y_ += l->height() + 10;
    }

    void certifiedMark()
    {
        auto *mark = new Button(content_);
        mark->setObjectName(QStringLiteral("certifiedMark"));
        mark->setGeometry(kMargin, y_, 148, 21);
        mark->setTitle(QStringLiteral("Pelm认证旅行社"));
        mark->setTitleColor(Qt::white);
        mark->setFont(UiStyle::font(UiStyle::kBodySize));
        mark->setBackgroundImage(stretched(QStringLiteral("common_orange_bg"), 20, 10));
        mark->setImage(Images::named(QStringLiteral("common_status_selected_white")));
        mark->setImageEdgeInsets(QMarginsF(-10, 0, 0, 0));
        // A Button serves here only for its image and background, so mouse events pass through it
        // and it can't be pressed.
        mark->setAttribute(Qt::WA_TransparentForMouseEvents);
        mark->show();
        y_ += 21 + 5;
    }

    void group(const QString &title)
    {
        QLabel *l = label(title, UiStyle::font(UiStyle::kBodySize, true), UiStyle::text(), kMargin, width_);
        l->setObjectName(QStringLiteral("groupTitle"));
        y_ += l->height() + 8;
        auto *line = new ImageView(content_);
        line->setStretchableImage(StretchableImage(Images::named(QStringLiteral("common_separator_line")), 0, 0, 0, 0));
        line->setGeometry(kMargin, y_, width_, 1);
        line->show();
        // The 1 point line lies inside this gap. A heading 18 high at y 100 puts the line at 126
        // and the first row at 134.
        y_ += 8;
    }

    // A row only for a value that is there; a title puts the value 83 points in.
    void row(const QString &title, const QString &value)
    {
        if (value.isEmpty())
            return;
        // On a page 320 wide, width_ is 290. A titled value then starts at 15 + 83 = 98 and is 290
        // - 83 = 207 wide, while a value with no title keeps the full 290.
        int x = kMargin;
        int width = width_;
        if (!title.isEmpty()) {
            QLabel *t = label(title, UiStyle::font(UiStyle::kBodySize), UiStyle::secondaryText(), kMargin, kValueIndent);
            t->setObjectName(QStringLiteral("rowTitle"));
            x += kValueIndent;
            width -= kValueIndent;
        }
        QLabel *v = label(value, UiStyle::font(UiStyle::kBodySize), UiStyle::text(), x, width);
        v->setObjectName(QStringLiteral("rowValue"));
        y_ += v->height() + 6;
    }

private:
    QWidget *content_;
    int width_;
    // Starts at 10 to leave a gap above the name.
    int y_ = 10;
};
}

// The summary is stored in the initializer list, before the request in the body reads its id.
TravelAgencyViewController::TravelAgencyViewController(const TravelAgencySummaryInfo &summary, QWidget *parent)
    : ViewController(parent), tAgencySummaryInfo_(summary)
{
    setPageName(kPageName);
    requestTravelAgencyDetailInfo();
}

TravelAgencyViewController::~TravelAgencyViewController() = default;

void TravelAgencyViewController::loadView()
{
    ViewController::loadView();
    PatternBackground::fill(this);
    setTitle(QStringLiteral("旅行社详情"));
    UINavigationBarCustom::customNavBackBtnWithTitle(QStringLiteral("旅行社列表"), this, this, [this] {
        if (NavigationController *nav = navigationController())
            nav->popViewControllerAnimated(true);
    });
}

void TravelAgencyViewController::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    layoutFrame();
}

// Used both for the first load and for the notice button. Each call shows the loading overlay,
// which requestFinished and requestFailed hide again.
void TravelAgencyViewController::requestTravelAgencyDetailInfo()
{
    detailInfoRequest_.start(AgencyCalls::detail(tAgencySummaryInfo_.tAgencyId), this);
    ProgressHUDHelper::showHUDViewForView(view(), QStringLiteral("加载中..."));
}

void TravelAgencyViewController::requestFinished(HttpRequest *request)
{
    ProgressHUDHelper::hideHUD();
    detailInfoRequest_.clear();
    // The reply is parsed straight into the member, which contentViewMgrUpdateView later draws.
    // Zero means success; any other code, such as 5, is shown in the notice as "(5)".
    const int code = RespondDataHelper::parseRespondRequest(request, &tAgencyDetailInfo_);
    if (code == 0)
        UIContentViewMgr::updateContentViewWith(NoticeNone, this, view());
    else
        UIContentViewMgr::updateContentViewWith(NoticeAgencyDetailFailed, this, view(),
                                                QStringLiteral("旅行社数据解析失败(%1)").arg(code));
}

void TravelAgencyViewController::requestFailed(HttpRequest *request)
{
    ProgressHUDHelper::hideHUD();
    detailInfoRequest_.clear();
    Log::write(QStringLiteral("RequestFailed <TravelAgency List>: error=%1  url=%2")
                   .arg(request->errorText(), Log::safeUrl(request->url())));
    UIContentViewMgr::updateContentViewWith(NoticeNetworkFailure, this, view());
}

// Draws from the stored record, so it takes no data from its caller and can run again without a
// new request.
void TravelAgencyViewController::contentViewMgrUpdateView() { updateViewWithTravelAgencyDetailInfo(tAgencyDetailInfo_); }

void TravelAgencyViewController::contentViewButtonPressed(QAbstractButton *) { requestTravelAgencyDetailInfo(); }

// Views.

void TravelAgencyViewController::setup()
{
    contentView_ = new ScrollView(view());
    contentView_->setObjectName(QStringLiteral("agencyContentView"));
    // An empty page that the update replaces with the filled one.
    auto *content = new QWidget;
    PatternBackground::fill(content);
    contentView_->setContentView(content);

    callBar_ = new QWidget(view());
    callBar_->setObjectName(QStringLiteral("agencyCallBar"));
    callBar_->setAutoFillBackground(true);
    QPalette p = callBar_->palette();
    p.setColor(QPalette::Window, Qt::white);
    callBar_->setPalette(p);
    auto *shadow = new QGraphicsDropShadowEffect(callBar_);
    shadow->setOffset(0, 0);
    shadow->setBlurRadius(6);
    // int(0.55 * 255) cuts 140.25 down to an alpha of 140.
    shadow->setColor(QColor(0, 0, 0, int(0.55 * 255)));
    callBar_->setGraphicsEffect(shadow);

    telBtn_ = new Button(callBar_);
    telBtn_->setObjectName(QStringLiteral("telBtn"));
    telBtn_->setTitleColor(Qt::white);
    telBtn_->setFont(UiStyle::font(UiStyle::kBodySize, true));
    telBtn_->setBackgroundImage(stretched(QStringLiteral("common_btn_green2"), 10, 10));
    telBtn_->setBackgroundImage(stretched(QStringLiteral("common_btn_green_highlight"), 10, 10), Button::State::Highlighted);
    telBtn_->setImage(Images::named(QStringLiteral("telephone_icon")));
    telBtn_->setImageEdgeInsets(QMarginsF(-10, 0, 0, 0));
    connect(telBtn_, &Button::clicked, this, &TravelAgencyViewController::telBtnPressed);
    // Needed here because the update reads contentView_->width() right after setup() to lay out
    // the record.
    layoutFrame();
    contentView_->show();
    callBar_->show();
    callBar_->raise();
}

void TravelAgencyViewController::layoutFrame()
{
    // The one check covers callBar_ and telBtn_ as well: setup() creates all three before it calls
    // this method. A resize before the first record ends here.
    if (!contentView_)
        return;
    const int w = view()->width();
    const int h = view()->height();
    contentView_->setGeometry(0, 0, w, std::max(0, h - kCallBarHeight));
    callBar_->setGeometry(0, h - kCallBarHeight, w, kCallBarHeight);
    // The 74 is the 37 point margin on both sides, so a width of 320 gives a button 246 wide.
    // Narrower views stop at zero.
    telBtn_->setGeometry(37, 6, std::max(0, w - 74), 32);
}

// Can be called again for a new record: the scroll view and bar are kept, and only the content
// widget and the button's title are replaced.
void TravelAgencyViewController::updateViewWithTravelAgencyDetailInfo(const TravelAgencyDetailInfo &info)
{
    if (!contentView_)
        setup();
    auto *content = new QWidget;
    PatternBackground::fill(content);
    const int width = contentView_->width();
    // The height is a placeholder until the layout has run and y() gives the real one.
    content->resize(width, 1);
    // The title is also the data for the call: telBtnPressed reads the number back from it.
    telBtn_->setTitle(info.tAgencyRealTel);

    RecordLayout layout(content, width - 2 * kMargin);
    layout.name(info.tAgencyName);
    // A status of 1 shows no mark; 2 and above do.
    if (info.tAgencyCertStatus >= 2)
        layout.certifiedMark();
    layout.skip(kGroupGap);
    layout.group(QStringLiteral("资质验证"));
    layout.row(QStringLiteral("旅游许可证"), info.tAgencyLicenseId);
    layout.row(QStringLiteral("法人代表"), info.tAgencyLegalRepresentive);
    layout.row(QStringLiteral("经营范围"), info.tAgencyScopeOfBusiness);
    layout.skip(kGroupGap);
    layout.group(QStringLiteral("联系方式"));
    layout.row(QStringLiteral("公司地址"), info.tAgencyAddress);
    layout.row(QStringLiteral("联系电话"), info.tAgencyContactTel);
    layout.row(QStringLiteral("传真"), info.tAgencyFax);
    layout.row(QStringLiteral("网店地址"), info.tAgencyUrl);
    layout.row(QStringLiteral("邮箱"), info.tAgencyEmail);
    layout.row(QStringLiteral("联系人"), info.tAgencyContactName);
    layout.skip(kGroupGap);
    // The introduction's heading is left out with its text, unlike the two groups above, whose
    // headings stay even when their rows are all empty. The empty row title lets the text use the
    // full width.
    if (!info.tAgencyIntro.isEmpty()) {
        layout.group(QStringLiteral("简介"));
        layout.row(QString(), info.tAgencyIntro);
        layout.skip(kGroupGap);
    }
    // The final height comes from the running position, so this has to follow the last row.
    content->resize(width, layout.y());
    contentView_->setContentView(content);
}

// Call.

void TravelAgencyViewController::telBtnPressed()
{
    // Trimmed so that spaces around the number reach neither the check nor the sheet.
    const QString number = telBtn_ ? telBtn_->title().trimmed() : QString();
    // Only a number that can be dialled is offered; otherwise the sheet has only "取消".
    auto *sheet = new ActionSheet(QStringLiteral("是否要拨打电话"), this, QStringLiteral("取消"),
                                  CallAddress::forNumber(number).isValid() ? number : QString());
    sheet->showInView(view());
}

void TravelAgencyViewController::actionSheetClickedButtonAtIndex(ActionSheet *actionSheet, int buttonIndex)
{
    // The negative test comes first so that a dismissal with index -1 can't match a destructive
    // index that is itself -1. Only the button carrying the number goes on.
    if (buttonIndex < 0 || buttonIndex != actionSheet->destructiveButtonIndex())
        return;
    // The number is taken from the sheet, not from telBtn_, so the one dialled is the one the user
    // confirmed even if the record was redrawn meanwhile.
    const QUrl address = CallAddress::forNumber(actionSheet->buttonTitleAtIndex(buttonIndex));
    if (!address.isValid())
        return;
    // Recorded only once the address has proved valid, so cancelled sheets aren't counted as
    // calls.
    Analytics::Instance().event(QStringLiteral("call_travel_agency"), QStringLiteral("旅行社页面"));
    OpenUrlHelper::openUrl(address);
}
