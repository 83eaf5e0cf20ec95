#pragma once
#include <QString>

// The built-in business configuration: a document of the "get_config" reply's shape that the
// configuration starts from before (or without) the service's reply.
class BusiDataDefaultDocument final {
public:
    [[nodiscard]] static QString text();
};
