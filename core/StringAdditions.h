#pragma once
#include <QString>

// Substring tests on strings. An empty needle is never contained, as with the phone
// platform's string search, which finds no range for an empty text.
class StringAdditions final {
public:
    [[nodiscard]] static bool containsString(const QString &text, const QString &other,
                                             Qt::CaseSensitivity options);
    // Literal and case-sensitive.
    [[nodiscard]] static bool containsString(const QString &text, const QString &other);
};
