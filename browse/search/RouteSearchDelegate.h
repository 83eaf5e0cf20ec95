#pragma once
#include <QString>

// Told the keyword the user wants routes for.
class RouteSearchDelegate {
public:
    virtual ~RouteSearchDelegate() = default;
    virtual void searchWithKeyword(const QString &keyword) = 0;
};
