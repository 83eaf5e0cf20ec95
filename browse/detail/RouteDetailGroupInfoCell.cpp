/*
 * Builds the framed panel inside a section's body cell and supplies the pieces that fill it. The
 * constructor leaves the panel at height 0. The add functions place a widget at a given y and
 * return its height, so a caller can stack them by adding up the results. Nothing here sums those
 * heights, so the caller has to pass the total to setPanelHeight. The panel is a plain QWidget
 * whose frame the cell paints through an event filter.
 */
#include "browse/detail/RouteDetailGroupInfoCell.h"

#include "core/UIDeviceResolutions.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/UiStyle.h"
#include "uikit/UIMultiFontLabel.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>
#include <cmath>

namespace {
constexpr int kPanelLeft = 10;
// The panel's first row of points lies above the cell and is clipped, so a one-point top border
// does not show under the title bar.
constexpr int kPanelTop = -1;

void colour(QLabel *label, const QColor &color)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, color);
    label->setPalette(p);
}

// The height a keyword-highlighting label needs for its text at a width (it wraps anywhere).
int multiFontHeight(const QString &text, const QFont &font, int width)
{
    // This layout is only measured, so its lines get no position. Three lines of 16.5 points add
    // up to 49.5 and are rounded up to 50, which keeps the last line from being cut.
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        height += line.height();
    }
    layout.endLayout();
    return int(std::ceil(height));
}
}

// The content is not built here, because a virtual call from this constructor would reach the
// empty setupContentViewWithRouteDetail below and not the subclass's.
RouteDetailGroupInfoCell::RouteDetailGroupInfoCell(QWidget *parent)
    : TableViewCell(Style::Default, QString(), parent), contentPlaceView_(new QWidget(contentView()))
{
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(Qt::transparent);
    const int width = DeviceProfile::current().screenWidth();
    resize(width, 0);
    contentPlaceView_->setObjectName(QStringLiteral("contentPlaceView"));
    // On a screen 320 points wide the panel is 320 - 2 * 10 = 300 wide.
    contentPlaceView_->setGeometry(kPanelLeft, kPanelTop, width - 2 * kPanelLeft, 0);
    contentPlaceView_->installEventFilter(this);
}

RouteDetailGroupInfoCell::~RouteDetailGroupInfoCell() = default;

void RouteDetailGroupInfoCell::setupContentViewWithRouteDetail(const WandeloInfoDetail &) {}

int RouteDetailGroupInfoCell::panelWidth() const { return contentPlaceView_->width(); }

int RouteDetailGroupInfoCell::addTextLabel(const QString &text, const QFont &font, const QColor &color, int x, int y,
                                           int width)
{
    auto *label = new QLabel(contentPlaceView_);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFont(font);
    label->setAttribute(Qt::WA_TranslucentBackground);
    colour(label, color);
    label->setText(text);
    // Measured after the font, wrapping and text are set, since all three decide the height. Empty
    // text counts as 0, so it leaves no gap in a stack of labels.
    const int height = text.isEmpty() ? 0 : label->heightForWidth(width);
    label->setGeometry(x, y, width, height);
    return height;
}

int RouteDetailGroupInfoCell::addFixedHeightLabel(const QString &text, const QFont &font, const QColor &color, int x,
                                                  int y, int width, int height)
{
    auto *label = new QLabel(contentPlaceView_);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setFont(font);
    label->setAttribute(Qt::WA_TranslucentBackground);
    colour(label, color);
    label->setText(text);
    // The text does not wrap, and the given height is returned even when the text is empty.
    label->setGeometry(x, y, width, height);
    return height;
}

int RouteDetailGroupInfoCell::addKeywordLabel(const QString &text, const QFont &font, const QColor &color,
                                              const QList<Keyword> &keywords, int x, int y, int width)
{
    auto *label = new UIMultiFontLabel(QRect(), contentPlaceView_);
    label->setFont(font);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setText(text, font, color);
    // Each keyword goes in by a call of its own, because one call takes a single colour for its
    // whole list.
    for (const Keyword &keyword : keywords)
        label->setKeyWordTextArray({keyword.first}, font, keyword.second);
    const int height = text.isEmpty() ? 0 : multiFontHeight(text, font, width);
    label->setGeometry(x, y, width, height);
    return height;
}

int RouteDetailGroupInfoCell::addSeparator(int y)
{
    auto *line = new ImageView(contentPlaceView_);
    line->setObjectName(QStringLiteral("separator"));
    line->setImageNamed(QStringLiteral("common_separator_line"));
    // A 300-point panel gets a line of 300 - 2 * 10 = 280 points.
    line->setGeometry(kHeadingLeft, y, panelWidth() - 2 * kHeadingLeft, 1);
    return 1;
}

void RouteDetailGroupInfoCell::removePanelContent()
{
    // Direct children are enough, as each takes its own children with it; a recursive list would
    // still hold pointers to those after they were deleted. The panel keeps its height until
    // setPanelHeight is called.
    const QList<QWidget *> children = contentPlaceView_->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *child : children)
        delete child;
}

void RouteDetailGroupInfoCell::setPanelHeight(int height)
{
    contentPlaceView_->resize(contentPlaceView_->width(), std::max(0, height));
}

void RouteDetailGroupInfoCell::setPanelCornerRadius(qreal radius)
{
    cornerRadius_ = radius;
    // The radius is read at paint time, so a change shows only after a repaint.
    contentPlaceView_->update();
}

bool RouteDetailGroupInfoCell::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == contentPlaceView_ && event->type() == QEvent::Paint) {
        // White with a thin grey border: one point on standard screens, half a point on denser ones.
        const qreal border = UIDeviceResolutions::currentResolution() == 1 ? 1.0 : 0.5;
        QPainter painter(contentPlaceView_);
        painter.setRenderHint(QPainter::Antialiasing, cornerRadius_ > 0);
        painter.setPen(QPen(UiStyle::separator(), border));
        painter.setBrush(UiStyle::cell());
        // The pen is centred on the frame's edge, so the frame moves in by half the border. With a
        // border of 1 and a width of 300 it runs from 0.5 to 299.5, and the whole line stays
        // inside the panel.
        const QRectF frame = QRectF(contentPlaceView_->rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
        painter.drawRoundedRect(frame, cornerRadius_, cornerRadius_);
        // Stops the panel's own paint handling; its child widgets still paint themselves on top.
        return true;
    }
    return TableViewCell::eventFilter(watched, event);
}
