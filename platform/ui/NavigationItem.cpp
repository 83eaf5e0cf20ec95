/*
 * Holds what a screen puts into the bar and emits changed when a value really changes; its widgets
 * wait hidden in the screen until the bar borrows them.
 */
#include "platform/ui/NavigationItem.h"

#include <QWidget>

NavigationItem::NavigationItem(QWidget *owner) : QObject(owner), owner_(owner) {}

NavigationItem::~NavigationItem()
{
    // A widget may be a child of the bar at this moment, so the screen's own cleanup would not
    // reach it.
    for (QPointer<QWidget> *slot : {&titleView_, &left_, &right_})
        if (*slot)
            delete slot->data();
}

void NavigationItem::setTitle(const QString &title)
{
    if (title_ == title)
        return;
    title_ = title;
    emit changed();
}

void NavigationItem::replace(QPointer<QWidget> &slot, QWidget *widget)
{
    if (slot == widget)
        return;
    if (slot) {
        slot->hide();
        // Deferred, because the old widget may be the button whose click led here.
        slot->deleteLater();
    }
    slot = widget;
    park(widget);
    emit changed();
}

void NavigationItem::setTitleView(QWidget *view) { replace(titleView_, view); }
void NavigationItem::setLeftBarItem(QWidget *item) { replace(left_, item); }
void NavigationItem::setRightBarItem(QWidget *item) { replace(right_, item); }

void NavigationItem::setHidesBackButton(bool hides)
{
    if (hidesBackButton_ == hides)
        return;
    hidesBackButton_ = hides;
    emit changed();
}

void NavigationItem::park(QWidget *widget) const
{
    if (!widget)
        return;
    widget->hide();
    if (widget->parentWidget() != owner_)
        widget->setParent(owner_);
}
