/*
 * Serves a stored list of sections and rows to a table, acting as both its data source and its
 * delegate. The list can be filled before the table exists; once loadView has made it, adding or
 * clearing rows reloads it. When a row comes into view the table asks for its cell, which is built
 * on the first request, kept by index path and owned by this controller. The table borrows the
 * cell into its viewport and hands it back when the row leaves.
 */
#include "platform/ui/StaticTableViewController.h"

#include "platform/ui/ImageView.h"

#include <QLabel>
#include <QResizeEvent>

StaticTableViewController::StaticTableViewController(TableView::Style style, QWidget *parent)
    : ViewController(parent), style_(style)
{
}

StaticTableViewController::~StaticTableViewController()
{
    // The table goes first, so that it hands the cells back before they are destroyed with us.
    delete table_;
}

void StaticTableViewController::loadView()
{
    ViewController::loadView();
    table_ = new TableView(style_, this);
    table_->setGeometry(rect());
    table_->setDataSource(this);
    table_->setDelegate(this);
    table_->show();
}

void StaticTableViewController::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    if (table_)
        table_->setGeometry(rect());
}

// Asking for the view first runs loadView if that has not happened yet, which is what creates the
// table.
TableView *StaticTableViewController::tableView()
{
    view();
    return table_;
}

int StaticTableViewController::addSection(const QString &headerTitle, const QString &footerTitle)
{
    sections_.append({headerTitle, footerTitle, {}});
    if (table_)
        table_->reloadData();
    return int(sections_.size()) - 1;
}

// An unknown section is ignored. Each added row reloads a loaded table, which also drops its
// selection.
void StaticTableViewController::addRow(int section, const StaticTableRow &row)
{
    if (section < 0 || section >= sections_.size())
        return;
    sections_[section].rows.append(row);
    if (table_)
        table_->reloadData();
}

void StaticTableViewController::clearRows()
{
    sections_.clear();
    // Deletion is deferred, so cells still on display stay alive until reloadData below has taken
    // them out of the table.
    for (const auto &cell : std::as_const(cells_))
        if (cell)
            cell->deleteLater();
    cells_.clear();
    if (table_)
        table_->reloadData();
}

// The index path must name an existing row, as nothing is checked here. The reference holds until
// sections or rows are added or cleared.
StaticTableRow &StaticTableViewController::rowAt(const IndexPath &indexPath)
{
    return sections_[indexPath.section].rows[indexPath.row];
}

// Returns null for a path outside the list. The cell is filled from its row just once, so a later
// change made through rowAt does not reach a cell that already exists.
GroupedTableViewCell *StaticTableViewController::cellAt(const IndexPath &indexPath)
{
    if (indexPath.section < 0 || indexPath.section >= sections_.size() || indexPath.row < 0 ||
        indexPath.row >= sections_[indexPath.section].rows.size())
        return nullptr;
    // The lookup adds an empty entry for a new path. An entry whose cell has been destroyed also
    // reads as null, so the cell is built again.
    QPointer<GroupedTableViewCell> &cell = cells_[indexPath];
    if (cell)
        return cell;
    const StaticTableRow &row = rowAt(indexPath);
    // Kept as our child: the table borrows it while the row is in view.
    cell = new GroupedTableViewCell(row.detail.isEmpty() ? TableViewCell::Style::Default : TableViewCell::Style::Value1,
                                    QString(), this);
    cell->hide();
    cell->textLabel()->setText(row.title);
    if (!row.detail.isEmpty())
        cell->detailTextLabel()->setText(row.detail);
    if (!row.image.isNull())
        cell->imageView()->setImage(row.image);
    // A widget takes precedence over a mark: with both set, the row's accessory type is not
    // applied.
    if (row.accessoryView)
        cell->setAccessoryView(row.accessoryView);
    else
        cell->setAccessoryType(row.accessory);
    cell->setSelectionStyle(row.selectable ? TableViewCell::SelectionStyle::Default : TableViewCell::SelectionStyle::None);
    return cell;
}

int StaticTableViewController::numberOfSectionsInTableView(TableView *) { return int(sections_.size()); }

int StaticTableViewController::numberOfRowsInSection(TableView *, int section)
{
    return section >= 0 && section < sections_.size() ? int(sections_[section].rows.size()) : 0;
}

TableViewCell *StaticTableViewController::cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    GroupedTableViewCell *cell = cellAt(indexPath);
    if (cell)
        cell->prepareForTableView(tableView, indexPath);
    return cell;
}

QString StaticTableViewController::titleForHeaderInSection(TableView *, int section)
{
    return section >= 0 && section < sections_.size() ? sections_[section].headerTitle : QString();
}

QString StaticTableViewController::titleForFooterInSection(TableView *, int section)
{
    return section >= 0 && section < sections_.size() ? sections_[section].footerTitle : QString();
}

std::optional<int> StaticTableViewController::heightForRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    return rowAt(indexPath).height;
}

void StaticTableViewController::didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    // The table has already selected the row by now, even one that is not selectable, so the
    // selection is dropped before deciding whether to run the handler.
    tableView->deselectRowAtIndexPath(indexPath, true);
    const StaticTableRow &row = rowAt(indexPath);
    if (row.selectable && row.onSelect)
        row.onSelect();
}
