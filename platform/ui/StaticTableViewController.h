#pragma once
#include "platform/ui/GroupedTableViewCell.h"
#include "platform/ui/StaticTableRow.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

#include <QHash>
#include <QPointer>

// A screen made of a fixed table for menus and settings: sections of rows, each with a title,
// an optional detail text, picture and accessory (or switch), and a tap handler. Every row has
// one grouped cell, made on first display and kept; a tap deselects the row and runs its
// handler. Screens build the rows in viewDidLoad and may override the data-source and delegate
// methods (calling these) to style cells further.
class StaticTableViewController : public ViewController, public TableViewDataSource, public TableViewDelegate {
    Q_OBJECT
public:
    explicit StaticTableViewController(TableView::Style style = TableView::Style::Grouped, QWidget *parent = nullptr);
    ~StaticTableViewController() override;

    [[nodiscard]] TableView *tableView();  // loads the view

    int addSection(const QString &headerTitle = {}, const QString &footerTitle = {});  // its index
    void addRow(int section, const StaticTableRow &row);
    void clearRows();
    [[nodiscard]] const QList<StaticTableSection> &sections() const { return sections_; }
    [[nodiscard]] StaticTableRow &rowAt(const IndexPath &indexPath);
    // The row's cell, made on first use.
    [[nodiscard]] GroupedTableViewCell *cellAt(const IndexPath &indexPath);

    int numberOfSectionsInTableView(TableView *tableView) override;
    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    QString titleForHeaderInSection(TableView *tableView, int section) override;
    QString titleForFooterInSection(TableView *tableView, int section) override;
    std::optional<int> heightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void loadView() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    TableView::Style style_;
    TableView *table_ = nullptr;
    QList<StaticTableSection> sections_;
    QHash<IndexPath, QPointer<GroupedTableViewCell>> cells_;
};
