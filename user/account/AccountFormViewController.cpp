#include "user/account/AccountFormViewController.h"

#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/UiStyle.h"
#include "platform/ui/Button.h"
#include "uikit/PatternBackground.h"
#include "uikit/UITableViewPropertyCell.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>

namespace {
constexpr int kButtonCaps = 10;

QWidget *tiledBackground()
{
    auto *view = new QWidget;
    PatternBackground::fill(view);
    return view;
}
}

AccountFormViewController::AccountFormViewController(QWidget *parent) : ViewController(parent) {}

AccountFormViewController::~AccountFormViewController()
{
    // The table goes first, so that it hands the lent cells back before they go with us.
    delete table_;
}

void AccountFormViewController::loadView()
{
    ViewController::loadView();
    table_ = new TableView(TableView::Style::Grouped, this);
    table_->setGeometry(rect());
    table_->setBackgroundView(tiledBackground());
    table_->setDataSource(this);
    table_->setDelegate(this);
    table_->show();
}

void AccountFormViewController::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    // A resize can arrive before loadView() has made the table.
    if (table_)
        table_->setGeometry(rect());
}

TableView *AccountFormViewController::tableView()
{
    // table_ is set in loadView(), so the view is asked for first; reading the member alone could
    // give null.
    view();
    return table_;
}

void AccountFormViewController::endEditing()
{
    QWidget *focus = QApplication::focusWidget();
    // isAncestorOf() does not count the widget itself, hence the separate test. Focus outside this
    // screen is left alone, and there may be no focus widget at all.
    if (focus && (focus == this || isAncestorOf(focus)))
        focus->clearFocus();
}

void AccountFormViewController::didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    endEditing();
}

UITableViewPropertyCell *AccountFormViewController::makeInputCell(int leftMargin, int titleWidth, const QString &title,
                                                                  const QString &placeholder, bool secure)
{
    // This constructor passes on an empty reuse identifier. The screen is the parent, so the cell
    // belongs to it until a table borrows it.
    auto *cell = new UITableViewPropertyCell(TableViewCell::Style::Default, leftMargin, titleWidth, this);
    cell->hide();
    cell->propertyNameLabel()->setText(title);
    cell->propertyValueField()->setPlaceholderText(placeholder);
    if (secure)
        cell->propertyValueField()->setEchoMode(QLineEdit::Password);
    return cell;
}

Button *AccountFormViewController::makeButton(QWidget *parent, const QRect &frame, const QString &title,
                                              const QString &picture, const QString &pressedPicture)
{
    auto *button = new Button(parent);
    button->setGeometry(frame);
    button->setFont(UiStyle::font(UiStyle::kTitleSize, true));
    button->setTitleColor(Qt::white);
    setButtonPictures(button, picture, pressedPicture);
    button->setTitle(title);
    return button;
}

// Sets both states together, so a button can be given another pair of pictures later without
// keeping an old pressed one.
void AccountFormViewController::setButtonPictures(Button *button, const QString &picture, const QString &pressedPicture)
{
    button->setBackgroundImage(StretchableImage::withLeftTopCaps(Images::named(picture), kButtonCaps, kButtonCaps));
    button->setBackgroundImage(StretchableImage::withLeftTopCaps(Images::named(pressedPicture), kButtonCaps, kButtonCaps),
                               Button::State::Highlighted);
}

QWidget *AccountFormViewController::makeFooter(int height)
{
    auto *footer = new QWidget(this);
    footer->hide();
    // Takes the screen's width at the time of the call; resizeEvent() here adjusts the table, not
    // the footer.
    footer->resize(width(), height);
    return footer;
}

void AccountFormViewController::back()
{
    NavigationController *navigation = navigationController();
    // With two or more controllers on the stack this screen is popped. With just one there is
    // nothing to go back to, so the presentation is dismissed, as it is without a navigation
    // controller.
    if (navigation && navigation->viewControllers().size() > 1)
        navigation->popViewControllerAnimated(true);
    else
        dismissViewControllerAnimated(true);
}
