#pragma once
#include <QString>

class QWidget;
class UIContentViewMgrDelegate;

// How a screen shows its empty and error states over its content view. Status 0 removes the
// notice overlay and tells the delegate to show the content; any other status puts up the
// overlay for it, reporting its button to the delegate.
//
//   // in requestFinished, after parsing:
//   if (code != 0)
//       UIContentViewMgr::updateContentViewWith(4, this, tableView_);         // error, "刷新"
//   else if (list.isEmpty())
//       UIContentViewMgr::updateContentViewWith(3, this, tableView_);         // empty list
//   else
//       UIContentViewMgr::updateContentViewWith(0, this, tableView_);         // -> contentViewMgrUpdateView
//   // and contentViewButtonPressed(button) requests again.
class UIContentViewMgr final {
public:
    // A null text or button text means none was given (the status's defaults apply).
    static void updateContentViewWith(int status, UIContentViewMgrDelegate *delegate, QWidget *placeView,
                                      const QString &info = QString(), const QString &buttonText = QString());
};
