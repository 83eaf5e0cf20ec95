// Substring tests and the screen classes of the devices the program tells apart.
#include "core/StringAdditions.h"
#include "core/UIDeviceResolutions.h"

#include <QtTest>

using Idiom = UIDeviceResolutions::Idiom;
// addColumn and QFETCH carry their values by meta type, which is declared here for the idiom and
// for the optional scale.
Q_DECLARE_METATYPE(Idiom)
Q_DECLARE_METATYPE(std::optional<double>)

class TestKitUtilities final : public QObject {
    Q_OBJECT

private slots:
    // An empty needle counts as not contained, unlike QString::contains(), which finds an empty
    // string in any text. Code that swaps one for the other changes this result.
    void containsString_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("other");
        QTest::addColumn<bool>("sensitive");
        QTest::addColumn<bool>("expected");
        QTest::newRow("city suffix") << QStringLiteral("厦门市") << QStringLiteral("市") << true << true;
        QTest::newRow("absent") << QStringLiteral("厦门") << QStringLiteral("市") << true << false;
        QTest::newRow("case counts by default") << QStringLiteral("Xiamen") << QStringLiteral("xia") << true << false;
        QTest::newRow("case ignored when asked") << QStringLiteral("Xiamen") << QStringLiteral("xia") << false << true;
        QTest::newRow("empty needle") << QStringLiteral("厦门") << QString() << true << false;
        QTest::newRow("needle longer than text") << QStringLiteral("市") << QStringLiteral("厦门市") << true << false;
    }
    void containsString()
    {
        QFETCH(QString, text);
        QFETCH(QString, other);
        QFETCH(bool, sensitive);
        QFETCH(bool, expected);
        QCOMPARE(StringAdditions::containsString(text, other, sensitive ? Qt::CaseSensitive : Qt::CaseInsensitive),
                 expected);
        // The case-sensitive rows are run again without the third argument, which pins the
        // default: "xia" is not found in "Xiamen" unless the caller asks to ignore case.
        if (sensitive)
            QCOMPARE(StringAdditions::containsString(text, other), expected);
    }

    // Height and scale both count for phones: 480 gives 1 at 1x and 2 at 2x, and 568 gives 2 at 1x
    // and 3 at 2x. Without a scale a phone gets 1 even at 568. For tablets the rows differ only in
    // having a scale, 5 with it and 4 without.
    void resolution_data()
    {
        QTest::addColumn<Idiom>("idiom");
        QTest::addColumn<std::optional<double>>("scale");
        QTest::addColumn<double>("height");
        QTest::addColumn<int>("expected");
        QTest::newRow("568 at 2x") << Idiom::Phone << std::optional<double>(2.0) << 568.0 << 3;
        QTest::newRow("480 at 2x") << Idiom::Phone << std::optional<double>(2.0) << 480.0 << 2;
        QTest::newRow("480 at 1x") << Idiom::Phone << std::optional<double>(1.0) << 480.0 << 1;
        QTest::newRow("568 at 1x") << Idiom::Phone << std::optional<double>(1.0) << 568.0 << 2;
        QTest::newRow("phone without scale") << Idiom::Phone << std::optional<double>() << 568.0 << 1;
        QTest::newRow("unknown idiom counts as phone") << Idiom::Unknown << std::optional<double>(2.0) << 480.0 << 2;
        QTest::newRow("tablet with scale") << Idiom::Pad << std::optional<double>(1.0) << 1024.0 << 5;
        QTest::newRow("tablet without scale") << Idiom::Pad << std::optional<double>() << 1024.0 << 4;
    }
    void resolution()
    {
        QFETCH(Idiom, idiom);
        QFETCH(std::optional<double>, scale);
        QFETCH(double, height);
        QFETCH(int, expected);
        // The idiom, scale and height are passed in, so the result doesn't depend on the machine
        // running the test.
        QCOMPARE(UIDeviceResolutions::resolutionFor(idiom, scale, height), expected);
    }
};

QTEST_MAIN(TestKitUtilities)
#include "tst_kit_utilities.moc"
