#pragma once
#include <QString>

// One row of the search box's lists: the text being typed, or a keyword searched before.
struct SearchKeyword {
    enum Type { TypedText = 0, FromHistory = 1 };

    SearchKeyword() = default;
    SearchKeyword(const QString &key, int keywordType) : keyword(key), type(keywordType) {}

    QString keyword;
    int type = TypedText;
};
