#pragma once
#include "uikit/UINoticeView.h"

#include <QPointer>
#include <QString>

class QWidget;

// Puts the notice overlay into a place view and takes it out again (a place view holds at
// most one). Program singleton.
class UINoticeViewMgr final {
public:
    static UINoticeViewMgr &Instance();

    // Replaces any overlay of the place view with a new one for the status, on top of the
    // place view's content. A null text or button text means none was given.
    UINoticeView *updateViewWithStatus(NoticeStatus status, QWidget *placeView, const QString &info = QString(),
                                       const QString &buttonText = QString());
    // Removes the place view's own overlay; nothing when there is none. Overlays placed in views
    // inside it (a table cell's) stay.
    void removeViewFrom(QWidget *placeView);

    // The overlay made last, while it exists.
    [[nodiscard]] UINoticeView *noticeView() const { return noticeView_; }
    // The place view's own overlay (a direct child), if any.
    [[nodiscard]] static UINoticeView *findNoticeView(QWidget *placeView);

private:
    QPointer<UINoticeView> noticeView_;
};
