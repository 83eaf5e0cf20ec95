#pragma once
#include "platform/WeakDelegate.h"
#include "platform/ui/IndexPath.h"

#include <optional>

class QWidget;
class TableView;
class TableViewCell;

// How a table lays out its rows and what happens when one is tapped. Every method is
// optional: a height the delegate does not give (nullopt) is the table's default, a view it
// does not give (nullptr) is the default title view or nothing.
class TableViewDelegate : public DelegateLifeToken {
public:
    virtual ~TableViewDelegate() = default;

    virtual std::optional<int> heightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
    {
        (void)tableView, (void)indexPath;
        return std::nullopt;
    }
    virtual std::optional<int> heightForHeaderInSection(TableView *tableView, int section)
    {
        (void)tableView, (void)section;
        return std::nullopt;
    }
    virtual std::optional<int> heightForFooterInSection(TableView *tableView, int section)
    {
        (void)tableView, (void)section;
        return std::nullopt;
    }
    // Views are asked for when their section comes into view; the same ownership rule as for
    // cells applies (a parentless view belongs to the table, a parented one is lent).
    virtual QWidget *viewForHeaderInSection(TableView *tableView, int section)
    {
        (void)tableView, (void)section;
        return nullptr;
    }
    virtual QWidget *viewForFooterInSection(TableView *tableView, int section)
    {
        (void)tableView, (void)section;
        return nullptr;
    }
    virtual void willDisplayCell(TableView *tableView, TableViewCell *cell, const IndexPath &indexPath)
    {
        (void)tableView, (void)cell, (void)indexPath;
    }
    virtual void didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
    {
        (void)tableView, (void)indexPath;
    }
};
