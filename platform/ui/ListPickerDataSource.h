#pragma once
#include "platform/WeakDelegate.h"

class ListPicker;

// How many wheels (components) a list picker has and how many rows each shows.
class ListPickerDataSource : public DelegateLifeToken {
public:
    virtual ~ListPickerDataSource() = default;
    virtual int numberOfComponentsInPicker(ListPicker *picker)
    {
        (void)picker;
        return 1;
    }
    virtual int numberOfRowsInComponent(ListPicker *picker, int component) = 0;
};
