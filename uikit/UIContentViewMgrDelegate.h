#pragma once
#include "platform/WeakDelegate.h"

class QAbstractButton;

// What a screen hears from its notice overlay. Both methods are optional.
class UIContentViewMgrDelegate : public DelegateLifeToken {
public:
    virtual ~UIContentViewMgrDelegate() = default;
    // The overlay was removed (status 0): build and show the content.
    virtual void contentViewMgrUpdateView() {}
    // The overlay's button was pressed: usually, request again.
    virtual void contentViewButtonPressed(QAbstractButton *button) { (void)button; }
};
