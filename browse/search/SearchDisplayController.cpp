/*
 * Turns focus changes, text edits, the cancel button and presses on the dimming view into one
 * search state, held in active_. Each of them ends in setActive, showResults or hideResults, which
 * also report to the delegate. The results table is made when first needed and then kept, hidden
 * between searches, while the dimming view is made anew for each search. Both are children of the
 * bar's parent widget, so neither appears while the bar has no parent.
 */
#include "browse/search/SearchDisplayController.h"

#include "browse/search/SearchDisplayControllerDelegate.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/SearchBarDelegate.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>

SearchDisplayController::SearchDisplayController(SearchBar *searchBar, ViewController *contentsController)
    : searchBar_(searchBar), contentsController_(contentsController)
{
    // Without a bar nothing is connected, and setActive returns early too, so the controller stays
    // idle.
    if (!searchBar)
        return;
    // Made after the bar's own connections, so the bar's delegate hears each change first.
    connect(searchBar->textField(), &QLineEdit::textEdited, this, &SearchDisplayController::textEdited);
    connect(searchBar->cancelButton(), &Button::clicked, this, [this] { setActive(false); });
    // Sent after the focus events, so the bar has decided by then whether editing began.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (searchBar_ && now == searchBar_->textField() && searchBar_->isFirstResponder() && !active_)
            setActive(true);
    });
}

SearchDisplayController::~SearchDisplayController()
{
    // The delegate hears of the unload while the table still exists, so it can drop its own
    // pointer in time. If the host widget has already deleted its children, both QPointers are
    // null and nothing is deleted twice.
    if (resultsTable_) {
        if (delegate_)
            delegate_->willUnloadSearchResultsTableView(this, resultsTable_);
        delete resultsTable_.data();
    }
    delete dimmingView_.data();
}

void SearchDisplayController::setSearchResultsDataSource(TableViewDataSource *dataSource)
{
    // Remembered even when there is no table yet; searchResultsTableView hands it over on
    // creation.
    resultsDataSource_.reset(dataSource);
    if (resultsTable_)
        resultsTable_->setDataSource(dataSource);
}

void SearchDisplayController::setSearchResultsDelegate(TableViewDelegate *delegate)
{
    resultsDelegate_.reset(delegate);
    if (resultsTable_)
        resultsTable_->setDelegate(delegate);
}

QRect SearchDisplayController::areaUnderBar() const
{
    QWidget *host = searchBar_ ? searchBar_->parentWidget() : nullptr;
    if (!host)
        return {};
    // A bar at y 0 and 44 high in a 320 by 480 host gives (0, 44, 320, 436). A host shorter than
    // the bar's lower edge gives height 0, not a negative one.
    const int top = searchBar_->y() + searchBar_->height();
    return QRect(0, top, host->width(), std::max(0, host->height() - top));
}

TableView *SearchDisplayController::searchResultsTableView()
{
    if (!resultsTable_ && searchBar_ && searchBar_->parentWidget()) {
        auto *table = new TableView(TableView::Style::Plain, searchBar_->parentWidget());
        table->setObjectName(QStringLiteral("searchResultsTableView"));
        table->hide();
        table->setDataSource(resultsDataSource_.get());
        table->setDelegate(resultsDelegate_.get());
        // Stored before the delegate is told, so a delegate that asks for the table again gets
        // this one instead of making a second.
        resultsTable_ = table;
        if (delegate_)
            delegate_->didLoadSearchResultsTableView(this, table);
    }
    return resultsTable_;
}

// isHidden looks at the table's own flag, so a table shown in a host that is not itself on screen
// still counts as showing.
bool SearchDisplayController::isShowingResults() const { return resultsTable_ && !resultsTable_->isHidden(); }

void SearchDisplayController::setActive(bool active)
{
    if (active == active_ || !searchBar_)
        return;
    // Set before any other step, so a nested call with the same value, from the delegate or a
    // focus change, returns at once.
    active_ = active;
    if (active) {
        if (QWidget *host = searchBar_->parentWidget()) {
            auto *dimming = new QWidget(host);
            dimming->setObjectName(QStringLiteral("searchDimmingView"));
            dimming->setAutoFillBackground(true);
            QPalette p = dimming->palette();
            // Black at 153 of 255, which is 60 percent opaque.
            p.setColor(QPalette::Window, QColor(0, 0, 0, 153));
            dimming->setPalette(p);
            dimming->setGeometry(areaUnderBar());
            dimming->installEventFilter(this);
            dimming->show();
            dimming->raise();
            dimmingView_ = dimming;
        }
        searchBar_->setShowsCancelButton(true);
        if (delegate_)
            delegate_->searchDisplayControllerDidBeginSearch(this);
        // Text may already be there, as when textEdited starts the search; its own showResults
        // call then finds the table visible and does nothing.
        if (!searchBar_->text().isEmpty())
            showResults();
        return;
    }
    hideResults();
    if (!searchBar_->text().isEmpty()) {
        searchBar_->setText(QString());
        // Clearing the text is a change of text for the bar's delegate, as clearing it by hand is.
        if (SearchBarDelegate *barDelegate = searchBar_->delegate())
            barDelegate->textDidChange(searchBar_, QString());
    }
    searchBar_->resignFirstResponder();
    searchBar_->setShowsCancelButton(false);
    // Deleted later because this can run inside eventFilter, while the dimming view's own mouse
    // press is still being delivered.
    if (dimmingView_)
        dimmingView_->deleteLater();
    dimmingView_ = nullptr;
    // Comes last, after the results were hidden: WandeloSearchMgr brings up its history when they
    // hide and takes it away again on this call.
    if (delegate_)
        delegate_->searchDisplayControllerDidEndSearch(this);
}

void SearchDisplayController::textEdited(const QString &text)
{
    if (!active_)
        setActive(true);
    // An emptied field hides the results but leaves the search active, with the screen still
    // dimmed.
    if (text.isEmpty()) {
        hideResults();
        return;
    }
    TableView *table = searchResultsTableView();
    // A delegate that returns false only skips the reload; the table is shown all the same.
    if (table && (!delegate_ || delegate_->shouldReloadTableForSearchString(this, text)))
        table->reloadData();
    showResults();
}

void SearchDisplayController::showResults()
{
    TableView *table = searchResultsTableView();
    // A visible table is left alone, so the delegate hears of a change from hidden to shown, not
    // of every keystroke.
    if (!table || !table->isHidden())
        return;
    table->setGeometry(areaUnderBar());
    table->show();
    // The dimming view was raised when the search began, so the table has to be raised above it.
    table->raise();
    if (delegate_)
        delegate_->didShowSearchResultsTableView(this, table);
}

void SearchDisplayController::hideResults()
{
    if (!isShowingResults())
        return;
    resultsTable_->hide();
    if (delegate_)
        delegate_->didHideSearchResultsTableView(this, resultsTable_);
}

bool SearchDisplayController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == dimmingView_ && event->type() == QEvent::MouseButtonPress) {
        setActive(false);
        return true;
    }
    return QObject::eventFilter(watched, event);
}
