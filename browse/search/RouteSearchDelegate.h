#pragma once
#include "platform/WeakDelegate.h"
#include <QString>

// Told the keyword the user wants routes for.
class RouteSearchDelegate : public DelegateLifeToken {
public:
    virtual ~RouteSearchDelegate() = default;
    virtual void searchWithKeyword(const QString &keyword) = 0;
};
