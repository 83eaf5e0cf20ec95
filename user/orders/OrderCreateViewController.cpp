/*
 * Drives the booking form from the first request to the push of the contact form. The constructor
 * starts the loading; a good price-list reply is reported to UIContentViewMgr and leads to the
 * request for the next list, one at a time. contentViewMgrUpdateView leads to buildForm, which
 * runs once; until then the table reports no sections. Picker choices, typed counts and arriving
 * lists end in updateTotalCost, which stores the sum beside the other commit fields of orderInfo_.
 * That object is shared with the contact form, so values set here are the ones it works with.
 */
#include "user/orders/OrderCreateViewController.h"

#include "core/ProgressHUDHelper.h"
#include "core/ReplyCode.h"
#include "core/RespondDataHelper.h"
#include "core/OrderCalls.h"
#include "platform/Analytics.h"
#include "platform/Log.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ListPicker.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/UiStyle.h"
#include "platform/ui/Button.h"
#include "uikit/NoticeStatus.h"
#include "uikit/PatternBackground.h"
#include "uikit/UIContentViewMgr.h"
#include "uikit/UIMultiFontLabel.h"
#include "uikit/UINavigationBarCustom.h"
#include "uikit/UITableViewPickCell.h"
#include "user/orders/OrderCreateCustomerViewController.h"
#include "user/orders/OrderPeopleCountEditCell.h"
#include "user/orders/OrderPeopleCountEditView.h"
#include "user/orders/OrderScreenKit.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>
#include <algorithm>

namespace {
constexpr int kCellLeftMargin = 20;
constexpr int kCellTitleWidth = 72;
constexpr int kPickerHeight = 216;
// Serves both as the size of footerView_ and as the height reported to the table, so the two
// cannot drift apart. The button inside ends at 60 + 40 = 100.
constexpr int kFooterHeight = 107;
constexpr int kPriceLineHeight = 20;
constexpr double kNoticeSeconds = 1.0;

int screenWidth() { return DeviceProfile::current().screenWidth(); }

QString datePriceTitle(const OrderDatePrice &price)
{
    // Prices are rounded to whole yuan: 1280.6 shows as 1281. The two-argument arg() fills both
    // places in one pass, so a percent sign inside the date text is not taken for a placeholder.
    return QStringLiteral("%1(%2元/人)").arg(price.date, QString::number(price.priceAdult, 'f', 0));
}

QString priceLine(double adult, double child)
{
    return QStringLiteral("成人%1元/人  儿童%2元/人").arg(QString::number(adult, 'f', 0), QString::number(child, 'f', 0));
}

// The count a field holds: its digits, 0 when it has none (the fields take digits only).
int countOf(const QLineEdit *field)
{
    bool ok = false;
    const int value = field ? field->text().toInt(&ok) : 0;
    // Counts from 1 to 99 pass and everything else reads as 0: "12" gives 12, while "", "0" and
    // "100" give 0. A null field also gives 0, because ok stays false.
    return ok && value > 0 && value < 100 ? value : 0;
}
}

OrderCreateViewController::OrderCreateViewController(const WandeloInfoDetail &routeInfo, QWidget *parent)
    : ViewController(parent), routeInfo_(routeInfo), orderInfo_(std::make_shared<OrderCreateInfo>())
{
    requestOrderInfoBasic();
}

// Both accessors return null when the form was never built, so a screen closed during its first
// loading has no filter to remove.
OrderCreateViewController::~OrderCreateViewController()
{
    // Focus moves while the form's widgets go: nothing of it reaches this screen any more.
    for (QObject *watched : std::initializer_list<QObject *>{adultEdit(), childEdit()})
        if (watched)
            watched->removeEventFilter(this);
}

// Goes through the QPointer to the cell, so the result is null before buildForm and again once the
// cell is deleted. Callers outside buildForm have to allow for null.
QLineEdit *OrderCreateViewController::adultEdit() const
{
    return peopleCountCell_ ? peopleCountCell_->peopleCountView()->adultEdit() : nullptr;
}

QLineEdit *OrderCreateViewController::childEdit() const
{
    return peopleCountCell_ ? peopleCountCell_->peopleCountView()->childEdit() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Views

void OrderCreateViewController::viewDidLoad()
{
    setTitle(QStringLiteral("填写订单"));
    UINavigationBarCustom::customNavBackBtnWithTitle(QStringLiteral("返回"), this, this,
                                                     &OrderCreateViewController::backToRouteDetail);
    PatternBackground::fill(view());
    orderCreateView_ = new TableView(TableView::Style::Grouped, view());
    orderCreateView_->setObjectName(QStringLiteral("orderCreateView"));
    auto *background = new QWidget;
    PatternBackground::fill(background);
    orderCreateView_->setBackgroundView(background);
    orderCreateView_->setGeometry(view()->rect());
    // The table can be attached and shown before any data is there, because
    // numberOfSectionsInTableView answers 0 until buildForm has finished.
    orderCreateView_->setDataSource(this);
    orderCreateView_->setDelegate(this);
    // Starting to drag the table ends editing.
    connect(orderCreateView_, &ScrollView::draggingBegan, this, &OrderCreateViewController::endEditing);
    orderCreateView_->show();
}

void OrderCreateViewController::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    // A resize may come before viewDidLoad has created the table; the pointer is still null then.
    if (orderCreateView_)
        orderCreateView_->setGeometry(view()->rect());
}

// Creates the cells, headers and footer as hidden children of this screen, kept for its whole life
// and handed to the table on request. updateViewWithOrderInfo calls it once, guarded by
// tableViewCellCreated_; a second run would create a second set and connect it again.
void OrderCreateViewController::buildForm()
{
    const int width = screenWidth();
    auto makePickCell = [this](const QString &title, int tag, const QString &name) {
        auto *cell = new UITableViewPickCell(TableViewCell::Style::Default, kCellLeftMargin, kCellTitleWidth, this);
        cell->setObjectName(name);
        cell->hide();
        cell->updateTitle(title, UiStyle::hintText());
        cell->setPickerViewAsInputViewWithHeight(kPickerHeight);
        // Both pickers share this object as data source and delegate, and the tag is what tells
        // them apart there. It is set first, so a query made while the source is being attached
        // already finds the right list.
        cell->pickerView()->setTag(tag);
        cell->pickerView()->setDataSource(this);
        cell->pickerView()->setDelegate(this);
        return cell;
    };
    departDateCell_ = makePickCell(QStringLiteral("出发日期"), PickerDates, QStringLiteral("departDateCell"));
    routeTypePickCell_ = makePickCell(QStringLiteral("价格类型"), PickerTypes, QStringLiteral("routeTypePickCell"));

    peopleCountCell_ = new OrderPeopleCountEditCell(this);
    peopleCountCell_->hide();
    // The accessors read peopleCountCell_, so the cell has to be assigned before this loop.
    for (QLineEdit *field : {adultEdit(), childEdit()}) {
        field->installEventFilter(this);
        connect(field, &QLineEdit::textChanged, this, &OrderCreateViewController::countsChanged);
    }

    headerView_ = new QWidget(this);
    headerView_->hide();
    headCaptionLabel_ = OrderScreenKit::label(headerView_, UiStyle::font(14), UiStyle::hintText());
    headCaptionLabel_->setText(QStringLiteral("您预订的线路"));
    headCaptionLabel_->move(10, 20);
    headCaptionLabel_->adjustSize();
    headTitleLabel_ = OrderScreenKit::label(headerView_, UiStyle::font(UiStyle::kBodySize, true), UiStyle::text(),
                                            QStringLiteral("headTitleLabel"));
    headTitleLabel_->setWordWrap(true);

    priceTitlePlaceView_ = new QWidget(this);
    priceTitlePlaceView_->hide();
    // The 20-high label sits at y 4 in a 28-high view, which leaves 4 above and 4 below.
    priceTitlePlaceView_->resize(width, kPriceLineHeight + 8);
    priceTitleLabel_ = OrderScreenKit::label(priceTitlePlaceView_, UiStyle::font(14), UiStyle::secondaryText(),
                                             QStringLiteral("priceTitleLabel"));
    priceTitleLabel_->setGeometry(20, 4, width - 40, kPriceLineHeight);

    footerView_ = new QWidget(this);
    footerView_->hide();
    footerView_->resize(width, kFooterHeight);
    QLabel *caption = OrderScreenKit::label(footerView_, UiStyle::font(16), UiStyle::text());
    caption->setText(QStringLiteral("总计费用："));
    caption->move(10, 20);
    caption->adjustSize();
    // QRect::right() is x + width - 1, so the 1 gives the true edge and the 10 is the gap: a
    // caption at x 10 that is 80 wide has right() 89, and the total starts at 100.
    totalCostLabel_ = new UIMultiFontLabel(QRect(caption->geometry().right() + 1 + 10, 16, 200, 30), footerView_);
    totalCostLabel_->setObjectName(QStringLiteral("totalCostLabel"));
    nextButton_ = OrderScreenKit::wideButton(footerView_, QStringLiteral("下一步"), QStringLiteral("green"));
    nextButton_->setObjectName(QStringLiteral("nextButton"));
    nextButton_->setGeometry(10, 60, width - 20, 40);
    connect(nextButton_, &Button::clicked, this, &OrderCreateViewController::nextBtnPressed);
    // Raised after the header, price line and footer views exist, because the table callbacks
    // dereference those views as soon as the flag is set.
    tableViewCellCreated_ = true;
    updateTotalCost();
}

// Sizes the header to the wrapped route title. It has to run before reloadData, since
// heightForHeaderInSection reports whatever height the view has then. A caption whose bottom() is
// 36 puts the title at 52; a title 40 high makes the header 52 + 40 + 10 = 102.
void OrderCreateViewController::layoutHeader()
{
    const int width = screenWidth();
    headTitleLabel_->setText(orderInfo_->lineInfo ? orderInfo_->lineInfo->routeTitle : QString());
    const int top = headCaptionLabel_->geometry().bottom() + 1 + 15;
    // The text must be set before this measurement. QLabel may answer -1 when it has no height for
    // a width, which the std::max calls below turn into 0.
    const int height = headTitleLabel_->heightForWidth(width - 40);
    headTitleLabel_->setGeometry(20, top, width - 40, std::max(height, 0));
    headerView_->resize(width, top + std::max(height, 0) + 10);
}

// ---------------------------------------------------------------------------------------------
// Requests

void OrderCreateViewController::requestOrderInfoBasic()
{
    // A new loading: every type's list is asked for again, from the first.
    orderPriceListRequest_.clear();
    // With the slot cleared, a late price list from the previous loading no longer matches holds()
    // in requestFinished and is ignored.
    priceListIndex_ = -1;
    requested_.clear();
    // A route without an agency is asked for with agency id 0.
    const int agencyId = routeInfo_.travelAgency ? routeInfo_.travelAgency->tAgencyId : 0;
    orderInfoRequest_.start(OrderCalls::bookingInfo(routeInfo_.routeId, agencyId), this, TagOrderInfo);
    ProgressHUDHelper::showHUDViewForView(view());
}

// Asks for the list of one type and tags the request with the type's id, by which
// priceListReceived finds the entry again. An index outside the types leaves the slot empty and
// sends nothing.
void OrderCreateViewController::requestPriceList(int typeIndex)
{
    orderPriceListRequest_.clear();
    QList<OrderPriceType> *all = types();
    if (!all || typeIndex < 0 || typeIndex >= all->size())
        return;
    const int typeId = all->at(typeIndex).typeID;
    priceListIndex_ = typeIndex;
    // Marked on asking, not on success, so requestNextPriceList does not pick the same type again
    // within this loading.
    requested_[typeIndex] = true;
    orderPriceListRequest_.start(OrderCalls::priceList(routeInfo_.routeId, typeId), this, typeId);
}

void OrderCreateViewController::requestFinished(HttpRequest *request)
{
    ProgressHUDHelper::hideHUD();
    // Told apart by the request they answer: a price list's tag is a type id and may be 1.
    if (orderInfoRequest_.holds(request))
        orderInfoReceived(request);
    else if (orderPriceListRequest_.holds(request))
        priceListReceived(request);
}

void OrderCreateViewController::orderInfoReceived(HttpRequest *request)
{
    const int code = RespondDataHelper::parseRespondRequest(request, orderInfo_.get());
    // When resendAfterAutoLogin() returns true, the method leaves with the slot uncleared and no
    // notice. When it returns false, the not-logged-in code is handled like any other error below.
    if (code == ReplyNotLoggedIn && orderInfoRequest_.resendAfterAutoLogin())
        return;
    orderInfoRequest_.clear();
    if (code != 0) {
        UIContentViewMgr::updateContentViewWith(NoticeUnknownError, this, orderCreateView_,
                                                QStringLiteral("订单信息获取失败(%1)").arg(code), QStringLiteral("刷新重试"));
        return;
    }
    QList<OrderPriceType> *all = types();
    // Must have one entry per type before requestPriceList(0), which writes to requested_ by type
    // index.
    requested_ = QList<bool>(all ? all->size() : 0, false);
    // A repeated loading may bring fewer types than before: a choice of 3 with two types left
    // becomes 1.
    clampSelection();
    if (all && !all->isEmpty())
        requestPriceList(0);
}

void OrderCreateViewController::priceListReceived(HttpRequest *request)
{
    orderPriceListRequest_.clear();
    QList<OrderPriceType> *all = types();
    if (!all)
        return;
    const int typeId = request->tag();
    // The loop runs on after a match, so entries with the same type id are all filled and marked
    // from one good reply and need no second request.
    for (int i = 0; i < all->size(); ++i) {
        OrderPriceType &type = (*all)[i];
        if (type.typeID != typeId)
            continue;
        requested_[i] = true;
        const int code = RespondDataHelper::parseRespondRequest(request, &type);
        // Leaving here skips requestNextPriceList, so the remaining lists are not fetched until a
        // new loading starts.
        if (code != 0) {
            UIContentViewMgr::updateContentViewWith(NoticeUnknownError, this, orderCreateView_,
                                                    QStringLiteral("订单价格列表获取错误 %1").arg(code), QStringLiteral("刷新重试"));
            return;
        }
        UIContentViewMgr::updateContentViewWith(NoticeNone, this, orderCreateView_);
        // Called for whichever type the list belongs to. The cell shows the chosen type, so a list
        // for another type redraws the same values; before the form exists the call returns at
        // once.
        updateDatePriceCell();
    }
    requestNextPriceList();
}

void OrderCreateViewController::requestNextPriceList()
{
    // Picks the lowest index not asked for yet. With three types the replies lead from 0 to 1 to
    // 2, and after the last one nothing is sent.
    for (int i = 0; i < requested_.size(); ++i)
        if (!requested_.at(i)) {
            requestPriceList(i);
            return;
        }
}

void OrderCreateViewController::requestFailed(HttpRequest *request)
{
    // Hidden for both kinds of request before they are told apart; the order-data failure then
    // puts up a notice, while a failed price list leaves the content as it is.
    ProgressHUDHelper::hideHUD();
    Log::write(QStringLiteral("RequestFailed: tag=%1  error=%2").arg(request->tag()).arg(request->errorText()));
    if (orderInfoRequest_.holds(request)) {
        orderInfoRequest_.clear();
        UIContentViewMgr::updateContentViewWith(NoticeNetworkFailure, this, orderCreateView_);
    } else if (orderPriceListRequest_.holds(request)) {
        // Further price lists are not asked for in this loading.
        orderPriceListRequest_.clear();
        ProgressHUDHelper::showNetError();
    }
}

// The retry reloads the order data too, even if a price list was what failed, because
// requestOrderInfoBasic drops all progress of the former loading.
void OrderCreateViewController::contentViewButtonPressed(QAbstractButton *) { requestOrderInfoBasic(); }

// ---------------------------------------------------------------------------------------------
// The form

QList<OrderPriceType> *OrderCreateViewController::types() const
{
    // Points into orderInfo_ itself, so parsing a reply into that object can invalidate it; fetch
    // it again afterwards. The list stays writable from this const method because a shared_ptr
    // does not pass constness on.
    return orderInfo_->priceTypeArray ? &*orderInfo_->priceTypeArray : nullptr;
}

const OrderPriceType *OrderCreateViewController::selectedType() const
{
    const QList<OrderPriceType> *all = types();
    if (!all || selectRouteType_ < 0 || selectRouteType_ >= all->size())
        return nullptr;
    return &all->at(selectRouteType_);
}

// The chosen type always names an entry of the types (0 without any); the chosen date one of
// the chosen type's dates once it has some, and keeps its position while the type has none.
void OrderCreateViewController::clampSelection()
{
    const QList<OrderPriceType> *all = types();
    const int typeCount = all ? int(all->size()) : 0;
    // The inner std::max keeps the upper bound at 0 for an empty list, since std::clamp needs a
    // lower bound no greater than the upper one.
    selectRouteType_ = std::clamp(selectRouteType_, 0, std::max(typeCount - 1, 0));
    const OrderPriceType *type = selectedType();
    // Position 5 in a type with three dates becomes 2. Switching types keeps the position, not the
    // date, so the same index may name another day.
    if (type && type->hasDatedPrices())
        selectDepartDayIndex_ = std::clamp(selectDepartDayIndex_, 0, int(type->priceList->size()) - 1);
    else
        selectDepartDayIndex_ = std::max(selectDepartDayIndex_, 0);
}

void OrderCreateViewController::contentViewMgrUpdateView() { updateViewWithOrderInfo(); }

// The type goes before the date because dates and prices depend on the chosen type, and the reload
// comes last because it reads the sizes and cells prepared above.
void OrderCreateViewController::updateViewWithOrderInfo()
{
    view();
    if (!tableViewCellCreated_)
        buildForm();
    layoutHeader();
    updatePriceTypeCell();
    updateDatePriceCell();
    orderCreateView_->reloadData();
}

void OrderCreateViewController::updatePriceTypeCell()
{
    if (!routeTypePickCell_)
        return;
    clampSelection();
    // Rows are reloaded before selectRow, so that the row being selected exists in the picker.
    routeTypePickCell_->pickerView()->reloadAllComponents();
    const OrderPriceType *type = selectedType();
    routeTypePickCell_->updatePickerInfo(type ? type->typeName : QString(), UiStyle::text());
    if (type) {
        routeTypePickCell_->pickerView()->selectRow(selectRouteType_, 0, false);
        orderInfo_->commitTypeID = type->typeID;
    }
}

// Brings the date cell, the price line and the commit date and prices in line with the current
// choice. A dated price wins; without one the type's own prices apply, and without a type both are
// 0.
void OrderCreateViewController::updateDatePriceCell()
{
    if (!departDateCell_)
        return;
    clampSelection();
    departDateCell_->pickerView()->reloadAllComponents();
    const OrderPriceType *type = selectedType();
    double adult = 0;
    double child = 0;
    if (type && type->hasDatedPrices()) {
        // clampSelection has just put the index inside this list, which at() relies on.
        const OrderDatePrice &date = type->priceList->at(selectDepartDayIndex_);
        departDateCell_->updatePickerInfo(datePriceTitle(date), UiStyle::text());
        departDateCell_->pickerView()->selectRow(selectDepartDayIndex_, 0, false);
        orderInfo_->commitDepartDate = date.date;
        adult = date.priceAdult;
        child = date.priceChild;
    } else {
        departDateCell_->updatePickerInfo(QStringLiteral("数据获取失败"), UiStyle::text());
        // No departure date goes out with a type that has none.
        orderInfo_->commitDepartDate.clear();
        if (type) {
            adult = type->priceAdult;
            child = type->priceChild;
        }
    }
    priceTitleLabel_->setText(priceLine(adult, child));
    orderInfo_->commitAdultPrice = adult;
    orderInfo_->commitChildPrice = child;
    // The total follows the prices in force, whatever changed them.
    updateTotalCost();
}

void OrderCreateViewController::updateTotalCost()
{
    if (!totalCostLabel_)
        return;
    // Two adults at 1280 and one child at 640 give 3200, shown as "3200元". The text is rounded to
    // whole yuan, while commitSumPrice keeps the exact value.
    const double total = orderInfo_->commitAdultPrice * orderInfo_->commitAdultCount
                         + orderInfo_->commitChildPrice * orderInfo_->commitChildCount;
    const QString number = QString::number(total, 'f', 0);
    totalCostLabel_->setText(number + QStringLiteral("元"), UiStyle::font(16), Qt::black);
    totalCostLabel_->setKeyWordTextArray({number}, UiStyle::font(22), OrderScreenKit::orange());
    totalCostLabel_->update();
    orderInfo_->commitSumPrice = total;
}

// Runs on each text change, including the clear() and setText("0") made by eventFilter, so the
// stored counts and the total keep step with the fields.
void OrderCreateViewController::countsChanged()
{
    orderInfo_->commitAdultCount = countOf(adultEdit());
    orderInfo_->commitChildCount = countOf(childEdit());
    updateTotalCost();
}

// Empties a zero field on entry, so that typing 3 gives "3" and not a digit beside the old 0, and
// puts "0" back on leaving. An entry of 100 or more counts as 0 and is replaced as well. The event
// is still passed on, so the field does its own focus handling.
bool OrderCreateViewController::eventFilter(QObject *watched, QEvent *event)
{
    auto *field = qobject_cast<QLineEdit *>(watched);
    if (field && (field == adultEdit() || field == childEdit())) {
        if (event->type() == QEvent::FocusIn && countOf(field) == 0)
            field->clear();
        else if (event->type() == QEvent::FocusOut && countOf(field) == 0)
            field->setText(QStringLiteral("0"));
    }
    return ViewController::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Table

int OrderCreateViewController::numberOfSectionsInTableView(TableView *) { return tableViewCellCreated_ ? 2 : 0; }

int OrderCreateViewController::numberOfRowsInSection(TableView *, int section) { return section == 0 ? 1 : 2; }

TableViewCell *OrderCreateViewController::cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    // The cells are long-lived members, not recycled ones, so they are only prepared for their
    // position here.
    GroupedTableViewCell *cell = nullptr;
    if (indexPath.section == 0)
        cell = departDateCell_;
    else if (indexPath.row == 0)
        cell = routeTypePickCell_;
    else
        cell = peopleCountCell_;
    if (cell)
        cell->prepareForTableView(tableView, indexPath);
    return cell;
}

std::optional<int> OrderCreateViewController::heightForHeaderInSection(TableView *, int section)
{
    // The header views are null until the form is built, so their heights cannot be read earlier.
    if (!tableViewCellCreated_)
        return 0;
    return section == 0 ? headerView_->height() : priceTitlePlaceView_->height();
}

std::optional<int> OrderCreateViewController::heightForFooterInSection(TableView *, int section)
{
    return section == 1 && tableViewCellCreated_ ? kFooterHeight : 0;
}

QWidget *OrderCreateViewController::viewForHeaderInSection(TableView *, int section)
{
    return section == 0 ? headerView_.data() : priceTitlePlaceView_.data();
}

QWidget *OrderCreateViewController::viewForFooterInSection(TableView *, int section)
{
    return section == 1 ? footerView_.data() : nullptr;
}

void OrderCreateViewController::didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    // The people row has no picker; a tap beside its fields ends editing and removes the
    // highlight.
    if (indexPath.section == 1 && indexPath.row == 1) {
        endEditing();
        tableView->deselectRowAtIndexPath(indexPath, false);
    }
}

// ---------------------------------------------------------------------------------------------
// Pickers

int OrderCreateViewController::numberOfRowsInComponent(ListPicker *picker, int)
{
    if (picker->tag() == PickerTypes) {
        const QList<OrderPriceType> *all = types();
        return all ? int(all->size()) : 0;
    }
    // The date rows belong to the chosen type, so a change of type needs the date picker reloaded,
    // which updateDatePriceCell does.
    const OrderPriceType *type = selectedType();
    return type && type->priceList ? int(type->priceList->size()) : 0;
}

QString OrderCreateViewController::titleForRow(ListPicker *picker, int row, int)
{
    // The range checks give an empty title for a row the current list does not have, for instance
    // one asked for after the list became shorter.
    if (picker->tag() == PickerTypes) {
        const QList<OrderPriceType> *all = types();
        return all && row >= 0 && row < all->size() ? all->at(row).typeName : QString();
    }
    const OrderPriceType *type = selectedType();
    if (!type || !type->priceList || row < 0 || row >= type->priceList->size())
        return QString();
    return datePriceTitle(type->priceList->at(row));
}

void OrderCreateViewController::didSelectRow(ListPicker *picker, int row, int)
{
    if (picker->tag() == PickerDates) {
        selectDepartDayIndex_ = row;
    } else {
        selectRouteType_ = row;
        // Settles the new type and its commitTypeID first; the date update after it then reads
        // that type's dates and prices.
        updatePriceTypeCell();
    }
    updateDatePriceCell();
}

// ---------------------------------------------------------------------------------------------
// Actions

void OrderCreateViewController::endEditing()
{
    // Losing focus sends FocusOut through eventFilter, so an empty count field gets its "0" back.
    if (QWidget *focused = view()->focusWidget())
        focused->clearFocus();
}

void OrderCreateViewController::backToRouteDetail() { dismissViewControllerAnimated(true); }

void OrderCreateViewController::nextBtnPressed()
{
    // Ends editing before the check, so the counts tested are those left after the fields were
    // tidied. Only adults are required; a child count of 0 passes.
    endEditing();
    if (orderInfo_->commitAdultCount <= 0) {
        ProgressHUDHelper::showNotice(QStringLiteral("成人参团人数未填写"), kNoticeSeconds);
        return;
    }
    Analytics::Instance().event(QStringLiteral("create_order"), QStringLiteral("生成订单"));
    if (NavigationController *navigation = navigationController())
        navigation->pushViewController(new OrderCreateCustomerViewController(orderInfo_), true);
}
