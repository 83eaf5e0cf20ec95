#pragma once
#include "uikit/NoticeStatus.h"

#include <QString>

class QWidget;
class UIContentViewMgrDelegate;

// How a screen shows its empty and error states over its content view. NoticeNone removes the
// notice overlay and tells the delegate to show the content; any other status puts up the
// overlay for it, reporting its button to the delegate.
//
//   // in requestFinished, after parsing:
//   if (code != ReplyOk)
//       UIContentViewMgr::updateContentViewWith(NoticeRouteLoadFailed, this, tableView_);  // "刷新"
//   else if (list.isEmpty())
//       UIContentViewMgr::updateContentViewWith(NoticeNoRoutes, this, tableView_);         // empty
//   else
//       UIContentViewMgr::updateContentViewWith(NoticeNone, this, tableView_);  // -> contentViewMgrUpdateView
//   // and contentViewButtonPressed(button) requests again.
class UIContentViewMgr final {
public:
    // A null text or button text means none was given (the status's defaults apply).
    static void updateContentViewWith(NoticeStatus status, UIContentViewMgrDelegate *delegate, QWidget *placeView,
                                      const QString &info = QString(), const QString &buttonText = QString());
};
