#pragma once
#include <QString>

// Standard alerts with the one button "我知道了", which only closes them.
class AlertViewHelper final {
public:
    static void alertNetUnAvailable();
    // Either text may be null (no title, no message).
    static void alertErrorText(const QString &message, const QString &title);
};
