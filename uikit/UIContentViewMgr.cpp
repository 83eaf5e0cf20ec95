/*
 * Passes a notice status on to the shared UINoticeViewMgr and connects the resulting overlay with
 * the screen's delegate.
 */
#include "uikit/UIContentViewMgr.h"

#include "uikit/UIContentViewMgrDelegate.h"
#include "uikit/UINoticeView.h"
#include "uikit/UINoticeViewMgr.h"

void UIContentViewMgr::updateContentViewWith(NoticeStatus status, UIContentViewMgrDelegate *delegate, QWidget *placeView,
                                             const QString &info, const QString &buttonText)
{
    if (status == NoticeNone) {
        // The overlay goes first, so the delegate builds its content without it.
        UINoticeViewMgr::Instance().removeViewFrom(placeView);
        if (delegate)
            delegate->contentViewMgrUpdateView();
        return;
    }
    if (UINoticeView *view = UINoticeViewMgr::Instance().updateViewWithStatus(status, placeView, info, buttonText))
        view->setDelegate(delegate);
}
