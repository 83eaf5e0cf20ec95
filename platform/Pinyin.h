#pragma once
#include <QString>

// Chinese-to-pinyin, one character at a time, in upper case without tone marks. Han characters
// go through ICU's "Han-Latin" transliterator (created once, on first use) except for the few
// that place names read differently, which come from a small table of place-name readings.
// A character that is not Han, or that ICU cannot convert, gives an empty text.
class Pinyin final {
public:
    // The reading of `character`; `next` is the character that follows it in the word (0 for
    // none), for the readings that depend on the word (六安 is LU AN, 六盘水 LIU PAN SHUI).
    [[nodiscard]] static QString ofCharacter(char32_t character, char32_t next = 0);

    // The reading of a whole name: the initials and the full readings of its characters in
    // order, and how many characters had none (they are left out of both).
    struct NameReading {
        QString abbr;
        QString full;
        int unread = 0;
    };
    [[nodiscard]] static NameReading ofName(const QString &name);

    // Whether this process has created the transliterator (a costly step, worth keeping off the
    // way to screens that only need stored readings).
    [[nodiscard]] static bool transliteratorCreated();
};
