#pragma once
#include "platform/WeakDelegate.h"
#include <QString>

class ListPicker;

// The texts of a list picker's rows and the rows the user settles on. Both optional.
class ListPickerDelegate : public DelegateLifeToken {
public:
    virtual ~ListPickerDelegate() = default;
    virtual QString titleForRow(ListPicker *picker, int row, int component)
    {
        (void)picker, (void)row, (void)component;
        return {};
    }
    virtual void didSelectRow(ListPicker *picker, int row, int component)
    {
        (void)picker, (void)row, (void)component;
    }
};
