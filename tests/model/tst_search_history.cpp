// The search history: order in memory and in its file across rebuilt contexts, and files it
// cannot read.
#include "model/WandeloSearchHistory.h"
#include "platform/KeyedArchive.h"
#include "support/TestContext.h"

#include <QFile>
#include <QtTest>

// Both tests check the history twice: in the running context, and again after rebuild(), which
// stands for the next start and can know only what the file holds. Instance() is fetched anew
// after a rebuild; a reference taken before it is not used again.
class TstSearchHistory : public QObject {
    Q_OBJECT
private slots:
    void operations_data();
    void operations();
    void unreadableFile_data();
    void unreadableFile();
};

void TstSearchHistory::operations_data()
{
    // Steps "+K" add K, "-K" remove K, "^K" bring K to the front; "+" adds an empty keyword.
    QTest::addColumn<QStringList>("steps");
    // Differs from nextRun exactly where the last step was a move to the front that no later write
    // saved.
    QTest::addColumn<QStringList>("inMemory");
    QTest::addColumn<QStringList>("nextRun");  // what a rebuilt context loads
    QTest::addColumn<bool>("fileWritten");
    QTest::newRow("newest first") << QStringList{"+厦门", "+北京", "+三亚"} << QStringList{"三亚", "北京", "厦门"}
                                  << QStringList{"三亚", "北京", "厦门"} << true;
    // Moving to the front is not written; the file catches up at the next write.
    QTest::newRow("again moves to front") << QStringList{"+K1", "+K2", "+K1"} << QStringList{"K1", "K2"}
                                          << QStringList{"K2", "K1"} << true;
    // After +K1, +K2 the order is K2, K1. The second +K1 changes it in memory to K1, K2, and +K3
    // then writes the whole list, so the file gets that move too.
    QTest::newRow("front move caught up by a new keyword") << QStringList{"+K1", "+K2", "+K1", "+K3"}
                                                           << QStringList{"K3", "K1", "K2"}
                                                           << QStringList{"K3", "K1", "K2"} << true;
    // The three additions give K3, K2, K1; ^K1 makes it K1, K3, K2 in memory. Removing K2 writes
    // K1, K3.
    QTest::newRow("front move caught up by a removal") << QStringList{"+K1", "+K2", "+K3", "^K1", "-K2"}
                                                       << QStringList{"K1", "K3"} << QStringList{"K1", "K3"} << true;
    // Moving a keyword that is not in the list must not add it.
    QTest::newRow("bring to head of an absent keyword") << QStringList{"+K1", "+K2", "^K9"} << QStringList{"K2", "K1"}
                                                        << QStringList{"K2", "K1"} << true;
    // Case and trailing blanks count, so these are three different keywords.
    QTest::newRow("exact text only") << QStringList{"+abc", "+ABC", "+abc "} << QStringList{"abc ", "ABC", "abc"}
                                     << QStringList{"abc ", "ABC", "abc"} << true;
    // Ignored means that nothing is written either: the file must not even come into being.
    QTest::newRow("empty keyword ignored") << QStringList{"+"} << QStringList{} << QStringList{} << false;
    // An emptied history is written as such; the file stays, and the removed keyword does not
    // return at the next start.
    QTest::newRow("remove the last one") << QStringList{"+K1", "-K1"} << QStringList{} << QStringList{} << true;
}

void TstSearchHistory::operations()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, inMemory);
    QFETCH(QStringList, nextRun);
    QFETCH(bool, fileWritten);
    // Must exist before the history is used, as the history belongs to the context.
    TestContext ctx;
    WandeloSearchHistory &history = WandeloSearchHistory::Instance();
    for (const QString &step : steps) {
        // For the bare step "+" this is an empty string, which is how the empty keyword gets in.
        const QString keyword = step.mid(1);
        switch (step.at(0).unicode()) {
        case '+': history.addKeyword(keyword); break;
        case '-': history.removeKeyword(keyword); break;
        case '^': history.bringKeywordToHead(keyword); break;
        }
    }
    QCOMPARE(history.keywordList(), inMemory);
    // Checked before the rebuild, so it reflects the steps alone.
    QCOMPARE(QFile::exists(WandeloSearchHistory::storePath()), fileWritten);
    ctx.rebuild();
    QCOMPARE(WandeloSearchHistory::Instance().keywordList(), nextRun);
}

void TstSearchHistory::unreadableFile_data()
{
    QTest::addColumn<QByteArray>("bytes");   // written as they are when no value is given
    QTest::addColumn<QVariant>("archived");  // else what the root key holds
    QTest::addColumn<QStringList>("loaded");
    QTest::newRow("not CBOR") << QByteArray("not an archive") << QVariant() << QStringList{};
    QTest::newRow("empty file") << QByteArray() << QVariant() << QStringList{};
    QTest::newRow("root key holds a text") << QByteArray() << QVariant(QStringLiteral("K1")) << QStringList{};
    // Values that are not texts are skipped one by one and not converted: 5 does not become "5",
    // and K2 after them is still loaded.
    QTest::newRow("texts among other values")
        << QByteArray() << QVariant(QVariantList{QStringLiteral("K1"), 5, QVariantMap{}, QStringLiteral("K2")})
        << QStringList{"K1", "K2"};
    // The first occurrence is kept. A file may hold entries that addKeyword() would not have
    // stored, so loading filters them itself.
    QTest::newRow("duplicates and empty texts dropped")
        << QByteArray() << QVariant(QVariantList{QStringLiteral("K1"), QString(), QStringLiteral("K1")})
        << QStringList{"K1"};
}

void TstSearchHistory::unreadableFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QVariant, archived);
    QFETCH(QStringList, loaded);
    TestContext ctx;
    // An invalid QVariant selects the raw bytes. The empty byte array in the archived rows is
    // therefore unused, whereas in the "empty file" row it is the content.
    if (archived.isValid()) {
        QVERIFY(KeyedArchive::write(WandeloSearchHistory::storePath(),
                                    QString::fromLatin1(WandeloSearchHistory::kRootKey), archived));
    } else {
        // The file object lives in this block so that its destructor flushes and closes it before
        // the history reads the path.
        QFile f(WandeloSearchHistory::storePath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QCOMPARE(WandeloSearchHistory::Instance().keywordList(), loaded);
    // Still usable: the next keyword replaces the file.
    WandeloSearchHistory::Instance().addKeyword(QStringLiteral("K3"));
    ctx.rebuild();
    // The new keyword stands before whatever could be loaded. That it comes back after the rebuild
    // proves the unreadable file was replaced by a proper one.
    QCOMPARE(WandeloSearchHistory::Instance().keywordList(), QStringList{"K3"} + loaded);
}

QTEST_MAIN(TstSearchHistory)
#include "tst_search_history.moc"
