/*
 * Builds a static page of logo, dividing line and description inside a scroll view, laid out once
 * from the view's width at load time. Later resizes only refit the scroll view's frame.
 */
#include "user/more/AboutViewController.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "uikit/PatternBackground.h"
#include "uikit/UINavigationBarCustom.h"
#include "uikit/MoreCellStyle.h"

#include <QLabel>

const QString AboutViewController::kDescription = QStringLiteral(
    "Pelm旅游网汇集了全国两万多家旅行社发布的一百三十多万条旅游线路，涵盖周边游、国内游、出境游和当地游，"
    "并提供机票、酒店、门票等单项旅游产品的预订。每天有数十万游客在这里比较线路、预订行程，"
    "Pelm旅游网已成为国内领先的在线旅游线路平台之一。");

AboutViewController::AboutViewController(QWidget *parent) : ViewController(parent) {}

AboutViewController::~AboutViewController() = default;

void AboutViewController::viewDidLoad()
{
    setTitle(QStringLiteral("关于我们"));
    UINavigationBarCustom::customNavBackBtnWithTitle(QStringLiteral("更多"), this, this, &AboutViewController::back);
    const int width = view()->width();
    scrollView_ = new ScrollView(view());
    scrollView_->setGeometry(view()->rect());
    auto *content = new QWidget;
    PatternBackground::fill(content);

    auto *logo = new ImageView(Images::named(QStringLiteral("icon_about_us_logo")), content);
    logo->setObjectName(QStringLiteral("aboutLogo"));
    // Sits 15 pixels left of centre: at a width of 320, x is (320 - 170) / 2 - 15 = 60.
    logo->setGeometry((width - 170) / 2 - 15, 25, 170, 50);

    auto *line = new QWidget(content);
    line->setGeometry(26, 50 + 42, width - 52, 2);
    // A plain QWidget paints its palette's Window colour only with auto-fill on; without it the
    // line would not show.
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, QColor(212, 212, 212));
    line->setPalette(palette);

    auto *text = new QLabel(content);
    text->setObjectName(QStringLiteral("aboutText"));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    QFont font = text->font();
    font.setPixelSize(15);
    text->setFont(font);
    text->setStyleSheet(QStringLiteral("background: transparent; color: #222222;"));
    text->setText(kDescription);
    // The width is fixed before adjustSize so that the height is worked out for text wrapped at
    // that width, leaving 24 pixels on either side.
    text->setFixedWidth(width - 48);
    text->adjustSize();
    text->move(24, 120);

    // At least as tall as the view, and taller when the text needs it. A text 400 high ends at 120
    // + 400 - 1 = 519, which gives 539 in a view 460 high.
    content->resize(width, std::max(view()->height(), text->geometry().bottom() + 20));
    scrollView_->setContentView(content);
}

void AboutViewController::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    // Null until viewDidLoad has run, and a resize may come before that.
    if (scrollView_)
        scrollView_->setGeometry(rect());
}

void AboutViewController::back() { navigationController()->popViewControllerAnimated(true); }
