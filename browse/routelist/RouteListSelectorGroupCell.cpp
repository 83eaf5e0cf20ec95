/*
 * Builds a filter group from a title button, a label with the chosen name, an arrow and a nested
 * option table for which the cell is both data source and delegate. The option list and the chosen
 * index are the shared state: updateWithSubArray replaces both, a tap on a row changes the index,
 * and label and table are then refreshed from them. The owner has to ask groupVisibleHeight again
 * when the delegate reports a change. The views are created by the first updateWithSubArray, which
 * the constructor calls, so the other methods can rely on them.
 */
#include "browse/routelist/RouteListSelectorGroupCell.h"

#include "browse/routelist/RouteListSelectorSubCellDelegate.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/StretchableImage.h"
#include "platform/ui/TableView.h"
#include "platform/ui/UiStyle.h"
#include "platform/ui/Button.h"

#include <QLabel>
#include <QTransform>
#include <QVariantAnimation>

namespace {
const QString kSubCellId = QStringLiteral("SubCell");
// Five rows of 40 fill 200 exactly, the most a group has before its options scroll. With six or
// more the table is 225 high, so 25 pixels of the sixth row stay in view and hint that there is
// more.
constexpr int kFewOptionsTableHeight = 200;
constexpr int kManyOptionsTableHeight = 225;
constexpr int kShadowHeight = 7;

ImageView *pictureView(const QString &name, QWidget *parent)
{
    auto *view = new ImageView(parent);
    view->setImage(Images::named(name));
    view->setContentMode(ImageView::ContentMode::ScaleToFill);
    return view;
}

// One option row: white text over the panel's row picture, and the mark of the chosen option.
TableViewCell *makeOptionCell()
{
    auto *cell = new TableViewCell(TableViewCell::Style::Default, kSubCellId);
    cell->setBackgroundView(pictureView(QStringLiteral("routelist_selector_subcell_bg"), nullptr));
    cell->setSelectedBackgroundView(pictureView(QStringLiteral("routelist_selector_subcell_highlight_bg"), nullptr));
    QLabel *label = cell->textLabel();
    label->setFont(UiStyle::font(15));
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(p);
    auto *flag = new ImageView(Images::named(QStringLiteral("routelist_selector_subcell_selected_flag")),
                               cell->contentView());
    // cellForRowAtIndexPath finds the mark by this name, in new and reused cells alike; renaming
    // it here alone would leave the mark hidden for good.
    flag->setObjectName(QStringLiteral("selectedFlag"));
    flag->sizeToFit();
    flag->move(210, 5);
    flag->hide();
    return cell;
}
}

RouteListSelectorGroupCell::RouteListSelectorGroupCell(const QString &groupTitle,
                                                       const QList<BusiDataProperty> &subArray, int tag,
                                                       QWidget *parent)
    : TableViewCell(Style::Default, QString(), parent), groupCellTitle_(groupTitle), tag_(tag)
{
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(Qt::transparent);
    resize(kWidth, kTitleHeight);
    updateWithSubArray(subArray, 0);
}

RouteListSelectorGroupCell::~RouteListSelectorGroupCell()
{
    if (arrowAnimation_)
        arrowAnimation_->stop();
}

void RouteListSelectorGroupCell::setupViews()
{
    QWidget *content = contentView();

    groupTitleBtn_ = new Button(content);
    groupTitleBtn_->setObjectName(QStringLiteral("groupTitleBtn"));
    groupTitleBtn_->setGeometry(0, 0, kWidth, kTitleHeight);
    groupTitleBtn_->setFont(UiStyle::font(15));
    groupTitleBtn_->setTitle(QStringLiteral("%1: ").arg(groupCellTitle_));
    groupTitleBtn_->setTitleColor(QColor::fromRgbF(144 / 255.0, 144 / 255.0, 144 / 255.0, 1));
    groupTitleBtn_->setContentHorizontalAlignment(Button::HorizontalAlignment::Left);
    groupTitleBtn_->setContentEdgeInsets(Button::insets(0, 11, 0, 0));
    groupTitleBtn_->setBackgroundImage(
        StretchableImage(Images::named(QStringLiteral("routelist_selector_group_cell_bg")), 0, 0, 0, 0));
    connect(groupTitleBtn_, &Button::clicked, this, &RouteListSelectorGroupCell::groupExpandControlTapped);

    selectedParamView_ = new QLabel(content);
    selectedParamView_->setObjectName(QStringLiteral("selectedParamView"));
    selectedParamView_->setTextFormat(Qt::PlainText);
    selectedParamView_->setGeometry(100, 0, kWidth, kTitleHeight);
    selectedParamView_->setFont(UiStyle::font(15));
    QPalette p = selectedParamView_->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    selectedParamView_->setPalette(p);
    // Taps on the name go to the title row under it.
    selectedParamView_->setAttribute(Qt::WA_TransparentForMouseEvents);

    // The upright picture is kept, because setArrowRotation turns it afresh for each angle instead
    // of turning an already turned picture, which would blur more with each step.
    arrowImage_ = Images::named(QStringLiteral("selector_arrow_gray"));
    groupStatusImage_ = new ImageView(arrowImage_, content);
    groupStatusImage_->setObjectName(QStringLiteral("groupStatusImage"));
    groupStatusImage_->setContentMode(ImageView::ContentMode::AspectFit);
    // The title row's width less 40; half of the default cell height (44) less 20, less 5.
    groupStatusImage_->setGeometry(kWidth - 40, (44 - 20) / 2 - 5, 20, 20);
    groupStatusImage_->setAttribute(Qt::WA_TransparentForMouseEvents);

    subTable_ = new TableView(TableView::Style::Plain, content);
    subTable_->setObjectName(QStringLiteral("subTable"));
    subTable_->setBackgroundColor(Qt::transparent);
    subTable_->setSeparatorStyle(TableView::SeparatorStyle::None);
    subTable_->setRowHeight(kOptionHeight);
    subTable_->setBounces(false);
    subTable_->setProperty("tag", tag_);
    subTable_->setDataSource(this);
    subTable_->setDelegate(this);

    subCellTopShadowView_ = pictureView(QStringLiteral("routelist_selector_subcell_inner_shadow_top"), content);
    subCellBottomShadowView_ = pictureView(QStringLiteral("routelist_selector_subcell_inner_shadow_bottom"), content);
    for (QWidget *shadow : {static_cast<QWidget *>(subCellTopShadowView_), static_cast<QWidget *>(subCellBottomShadowView_)})
        shadow->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// The option table is taller when the options scroll; the shadows frame it.
void RouteListSelectorGroupCell::placeOptionViews()
{
    const bool many = subCellBusiDataArray_.size() >= kManyOptions;
    const int tableHeight = many ? kManyOptionsTableHeight : kFewOptionsTableHeight;
    subTable_->setGeometry(0, kTitleHeight, kWidth, tableHeight);
    subCellTopShadowView_->setGeometry(0, kTitleHeight, kWidth, kShadowHeight);
    subCellBottomShadowView_->setGeometry(0, kTitleHeight + tableHeight - kShadowHeight, kWidth, kShadowHeight);
}

// List and index are stored before the reload, since the table reads both through
// cellForRowAtIndexPath. The delegate is not told, so the owner can call this from within its own
// selection handler without starting a new round of reports.
void RouteListSelectorGroupCell::updateWithSubArray(const QList<BusiDataProperty> &subArray, int selectIndex)
{
    if (!groupTitleBtn_)
        setupViews();
    subCellBusiDataArray_ = subArray;
    currentSelectIndex_ = selectIndex;
    placeOptionViews();
    subTable_->reloadData();
    showSelectedName();
}

void RouteListSelectorGroupCell::showSelectedName()
{
    // An empty list with index 0 fails this test too, so the label is then cleared rather than
    // read past the end.
    const bool inRange = currentSelectIndex_ >= 0 && currentSelectIndex_ < subCellBusiDataArray_.size();
    selectedParamView_->setText(inRange ? subCellBusiDataArray_.at(currentSelectIndex_).propertyName : QString());
}

// Three options give 40 + 3 * 40 = 160, although the table itself is 200 high; six or more give 40
// + 225 = 265, with the table's height as placeOptionViews last set it. An open group without
// options is as high as a closed one.
int RouteListSelectorGroupCell::groupVisibleHeight() const
{
    if (!isExpanded_)
        return kTitleHeight;
    const auto n = subCellBusiDataArray_.size();
    if (n < kManyOptions)
        return kTitleHeight + kOptionHeight * int(n);
    return kTitleHeight + subTable_->height();
}

void RouteListSelectorGroupCell::groupExpandControlTapped()
{
    // The flag changes before the delegate is called, because the owner computes the row's new
    // height from it in groupVisibleHeight.
    isExpanded_ = !isExpanded_;
    turnArrow(isExpanded_ ? 180 : 0);
    if (delegate_)
        delegate_->groupExpanedStatusChanged();
}

// The turn starts at the angle the arrow has now, so a tap while it is at 70 degrees on its way to
// 180 turns it back from 70 to 0 without a jump.
void RouteListSelectorGroupCell::turnArrow(qreal degrees)
{
    if (arrowAnimation_) {
        arrowAnimation_->stop();
        delete arrowAnimation_;
    }
    auto *animation = new QVariantAnimation(this);
    arrowAnimation_ = animation;
    animation->setDuration(kArrowTurnMs);
    animation->setStartValue(arrowRotation_);
    animation->setEndValue(degrees);
    connect(animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { setArrowRotation(value.toReal()); });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void RouteListSelectorGroupCell::setArrowRotation(qreal degrees)
{
    arrowRotation_ = degrees;
    if (arrowImage_.isNull())
        return;
    // A picture turned by an angle such as 45 degrees needs a larger rectangle than the upright
    // one; the view's AspectFit mode fits it into the same 20 by 20 frame.
    QImage turned = arrowImage_.transformed(QTransform().rotate(degrees), Qt::SmoothTransformation);
    turned.setDevicePixelRatio(arrowImage_.devicePixelRatio());
    groupStatusImage_->setImage(turned);
}

int RouteListSelectorGroupCell::numberOfRowsInSection(TableView *, int) { return int(subCellBusiDataArray_.size()); }

std::optional<int> RouteListSelectorGroupCell::heightForRowAtIndexPath(TableView *, const IndexPath &)
{
    return kOptionHeight;
}

TableViewCell *RouteListSelectorGroupCell::cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(kSubCellId);
    if (!cell)
        cell = makeOptionCell();
    // A reused cell still carries the text and mark of the row it showed before, so both are set
    // on every call, also to empty and hidden.
    const bool inRange = indexPath.row < subCellBusiDataArray_.size();
    cell->textLabel()->setText(inRange ? subCellBusiDataArray_.at(indexPath.row).propertyName : QString());
    if (auto *flag = cell->contentView()->findChild<ImageView *>(QStringLiteral("selectedFlag")))
        flag->setVisible(inRange && indexPath.row == currentSelectIndex_);
    return cell;
}

void RouteListSelectorGroupCell::didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row >= subCellBusiDataArray_.size())
        return;
    // Label and mark are up to date before the delegate runs. Choosing the row that is already
    // marked is reported like any other choice.
    currentSelectIndex_ = indexPath.row;
    showSelectedName();
    tableView->reloadData();
    if (delegate_)
        delegate_->subCellDidSelectedAt(indexPath.row, tableView->property("tag").toInt());
    // This is a toggle and closes the group only because an option is tapped while the group is
    // open. It comes last, so the height report follows the choice, and lists the owner changed in
    // reply are already in place.
    groupExpandControlTapped();
}
