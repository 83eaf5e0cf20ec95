#include "platform/Pinyin.h"

#include "platform/Log.h"

#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>

#include <QList>

#include <memory>

namespace {

struct PlaceNameReading {
    char32_t character;
    char32_t next;  // 0: whatever follows
    const char *reading;
};

// Characters whose reading in place names differs from the one ICU gives on its own.
constexpr PlaceNameReading kPlaceNameReadings[] = {
    {U'长', 0, "CHANG"},    // 长沙, 长春, 长治
    {U'重', 0, "CHONG"},    // 重庆
    {U'厦', 0, "XIA"},      // 厦门
    {U'蚌', 0, "BENG"},     // 蚌埠
    {U'六', U'安', "LU"},   // 六安 (六盘水 keeps LIU)
    {U'佛', 0, "FO"},       // 佛山
    {U'都', 0, "DU"},       // 成都, 昌都
    {U'什', 0, "SHI"},      // 喀什
    {U'勒', 0, "LE"},       // 锡林郭勒, 阿勒泰, 克孜勒苏
};

bool g_transliteratorCreated = false;

icu::Transliterator *transliterator()
{
    static const std::unique_ptr<icu::Transliterator> instance = [] {
        g_transliteratorCreated = true;
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> t(
            icu::Transliterator::createInstance("Han-Latin", UTRANS_FORWARD, status));
        if (U_FAILURE(status)) {
            Log::write(QStringLiteral("Pinyin: no Han-Latin transliterator (%1)").arg(QString::fromLatin1(u_errorName(status))));
            t.reset();
        }
        return t;
    }();
    return instance.get();
}

bool isHan(char32_t character)
{
    UErrorCode status = U_ZERO_ERROR;
    return uscript_getScript(UChar32(character), &status) == USCRIPT_HAN && U_SUCCESS(status);
}

// The place-name reading of the table, or an empty text when ICU's reading stands.
QString placeNameReading(char32_t character, char32_t next)
{
    for (const auto &entry : kPlaceNameReadings)
        if (entry.character == character && (entry.next == 0 || entry.next == next))
            return QString::fromLatin1(entry.reading);
    return QString();
}

}

QString Pinyin::ofCharacter(char32_t character, char32_t next)
{
    if (!isHan(character))
        return QString();
    const QString fromTable = placeNameReading(character, next);
    if (!fromTable.isEmpty())
        return fromTable;
    icu::Transliterator *t = transliterator();
    if (!t)
        return QString();
    icu::UnicodeString text{static_cast<UChar32>(character)};
    t->transliterate(text);
    std::string utf8;
    text.toUTF8String(utf8);
    // Tone marks (and the diaeresis of ü) go: decomposed, they are combining marks.
    const QString decomposed = QString::fromStdString(utf8).normalized(QString::NormalizationForm_D);
    QString reading;
    reading.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        const QChar upper = c.toUpper();
        // A character ICU has no reading for comes back unchanged: not a reading.
        if (upper < QLatin1Char('A') || upper > QLatin1Char('Z'))
            return QString();
        reading += upper;
    }
    return reading;
}

Pinyin::NameReading Pinyin::ofName(const QString &name)
{
    NameReading out;
    const QList<uint> characters = name.toUcs4();
    for (qsizetype i = 0; i < characters.size(); ++i) {
        const char32_t next = i + 1 < characters.size() ? char32_t(characters[i + 1]) : 0;
        const QString reading = ofCharacter(char32_t(characters[i]), next);
        if (reading.isEmpty()) {
            ++out.unread;
            continue;
        }
        out.abbr += reading.at(0);
        out.full += reading;
    }
    return out;
}

bool Pinyin::transliteratorCreated() { return g_transliteratorCreated; }
