#pragma once
#include "platform/WeakDelegate.h"
#include "platform/ui/IndexPath.h"

#include <optional>

class FoldingTableView;

// Told by a folding table about its panel, and asked where the panel's pointer stands.
// Every method is optional.
class FoldingTableViewDelegate : public DelegateLifeToken {
public:
    virtual ~FoldingTableViewDelegate() = default;
    // The horizontal position (table coordinates) of the pointer on the panel's top edge that
    // points at the opened row; nullopt puts it in the middle.
    virtual std::optional<int> pointerXForFolderAtIndexPath(FoldingTableView *tableView, const IndexPath &indexPath)
    {
        (void)tableView, (void)indexPath;
        return std::nullopt;
    }
    virtual void folderDidOpen(FoldingTableView *tableView, const IndexPath &indexPath)
    {
        (void)tableView, (void)indexPath;
    }
    virtual void folderDidClose(FoldingTableView *tableView, const IndexPath &indexPath)
    {
        (void)tableView, (void)indexPath;
    }
};
