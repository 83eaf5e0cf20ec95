#include "uikit/UINoticeViewMgr.h"

#include "platform/AppContext.h"
#include "uikit/UINoticeView.h"

UINoticeViewMgr &UINoticeViewMgr::Instance() { return AppContext::instance().single<UINoticeViewMgr>(); }

UINoticeView *UINoticeViewMgr::findNoticeView(QWidget *placeView)
{
    if (!placeView)
        return nullptr;
    // Only the place view's own overlay: a view inside it (a table cell) may hold one of its own.
    for (UINoticeView *view : placeView->findChildren<UINoticeView *>(QString(), Qt::FindDirectChildrenOnly))
        if (UINoticeView::isNoticeView(view))
            return view;
    return nullptr;
}

UINoticeView *UINoticeViewMgr::updateViewWithStatus(NoticeStatus status, QWidget *placeView, const QString &info,
                                                    const QString &buttonText)
{
    if (!placeView)
        return nullptr;
    removeViewFrom(placeView);
    auto *view = new UINoticeView(status, info, buttonText, placeView);
    noticeView_ = view;
    view->raise();
    view->show();
    return view;
}

void UINoticeViewMgr::removeViewFrom(QWidget *placeView)
{
    noticeView_ = findNoticeView(placeView);
    if (!noticeView_)
        return;
    UINoticeView *view = noticeView_;
    noticeView_ = nullptr;
    // Removed from the place view at once; deleted once the current event (possibly its own
    // button's click) has returned.
    view->hide();
    view->setParent(nullptr);
    view->deleteLater();
}
