#pragma once
#include <QString>

// Input patterns: a number string and an e-mail address, each matching the whole text.
class RegularUtils final {
public:
    static bool isNumberString(const QString &text);
    static bool isEmailString(const QString &text);
};
