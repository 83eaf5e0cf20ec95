// The pinyin layer: place-name readings of polyphonic characters, ICU's readings of the rest,
// and characters without a reading.
#include "platform/Pinyin.h"

#include <QtTest>

class TstPinyin : public QObject {
    Q_OBJECT
private slots:
    void readings_data();
    void readings();
};

void TstPinyin::readings_data()
{
    QTest::addColumn<uint>("character");
    QTest::addColumn<uint>("next");
    QTest::addColumn<QString>("reading");
    const auto row = [](const char *name, char32_t c, char32_t next, const char *reading) {
        QTest::newRow(name) << uint(c) << uint(next) << QString::fromLatin1(reading);
    };
    // Place names read these differently from ICU.
    row("重 of 重庆", U'重', U'庆', "CHONG");
    row("长 of 长沙", U'长', U'沙', "CHANG");
    row("长 of 长春", U'长', U'春', "CHANG");
    row("厦 of 厦门", U'厦', U'门', "XIA");
    row("六 of 六安", U'六', U'安', "LU");
    row("六 of 六盘水", U'六', U'盘', "LIU");
    row("六 alone", U'六', 0, "LIU");
    row("蚌 of 蚌埠", U'蚌', U'埠', "BENG");
    row("佛 of 佛山", U'佛', U'山', "FO");
    row("都 of 成都", U'都', 0, "DU");
    // ICU's readings, upper case and without tone marks.
    row("北", U'北', U'京', "BEI");
    row("吕 (ü)", U'吕', U'梁', "LU");
    row("乐 of 乐山", U'乐', U'山', "LE");
    row("沈", U'沈', U'阳', "SHEN");
    // Not Han: no reading.
    row("ASCII letter", U'a', 0, "");
    row("digit", U'1', 0, "");
    row("full-width comma", U'，', 0, "");
    row("katakana", U'カ', 0, "");
    row("emoji", U'😀', 0, "");
    row("nothing", 0, 0, "");
}

void TstPinyin::readings()
{
    QFETCH(uint, character);
    QFETCH(uint, next);
    QFETCH(QString, reading);
    QCOMPARE(Pinyin::ofCharacter(char32_t(character), char32_t(next)), reading);
}

QTEST_MAIN(TstPinyin)
#include "tst_pinyin.moc"
