#pragma once
#include "model/BusiDataProperty.h"

#include <QJsonObject>
#include <QString>

// One destination option of a route list: an option that also names the query parameter under
// which its value is sent.
class WandeloPickDestinationCell final : public BusiDataProperty {
public:
    WandeloPickDestinationCell() = default;
    // Name from "cn", value the text form of "id", parameter name from "key" (a text; none
    // otherwise). The row's "is_current" is not taken.
    explicit WandeloPickDestinationCell(const QJsonObject &dict);

    // The leading no-restriction row: "不限", "0", parameter "goto", current.
    [[nodiscard]] static WandeloPickDestinationCell zero();

    bool operator==(const WandeloPickDestinationCell &other) const = default;

    QString destType;        // name of the query parameter that carries the value
    bool isCurrent = false;  // true only for the leading no-restriction row
};
