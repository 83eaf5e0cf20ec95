#pragma once
#include "platform/WeakDelegate.h"
#include "platform/ui/IndexPath.h"

#include <QString>
#include <QStringList>

class TableView;
class TableViewCell;

enum class TableViewCellEditingStyle { None = 0, Delete = 1 };

// What a table shows: sections, rows and their cells. The optional methods have defaults
// (one section, no titles, no section index).
class TableViewDataSource : public DelegateLifeToken {
public:
    virtual ~TableViewDataSource() = default;

    virtual int numberOfSectionsInTableView(TableView *tableView)
    {
        (void)tableView;
        return 1;
    }
    virtual int numberOfRowsInSection(TableView *tableView, int section) = 0;
    // The cell for a row coming into view: a dequeued cell of the table, or a new one. A new
    // cell without a parent belongs to the table from then on; a cell with a parent (a screen
    // keeping its own cells) is lent to the table and handed back to that parent when it leaves.
    virtual TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) = 0;

    virtual QString titleForHeaderInSection(TableView *tableView, int section)
    {
        (void)tableView, (void)section;
        return {};
    }
    virtual QString titleForFooterInSection(TableView *tableView, int section)
    {
        (void)tableView, (void)section;
        return {};
    }
    // Letters shown along the right edge; tapping one scrolls to its section.
    virtual QStringList sectionIndexTitlesForTableView(TableView *tableView)
    {
        (void)tableView;
        return {};
    }
    // The section an index entry leads to (default: the entry's position).
    virtual int sectionForSectionIndexTitle(TableView *tableView, const QString &title, int index)
    {
        (void)tableView, (void)title;
        return index;
    }

    // Whether a row shows the delete control while the table is in edit mode (default: no).
    virtual bool canEditRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
    {
        (void)tableView, (void)indexPath;
        return false;
    }
    // The user confirmed the delete of a row; the data source removes it and reloads the table.
    virtual void commitEditingStyle(TableView *tableView, TableViewCellEditingStyle style, const IndexPath &indexPath)
    {
        (void)tableView, (void)style, (void)indexPath;
    }
};
