// HTML fragments of the service to plain text.
#include "platform/HtmlToText.h"

#include <QtTest>

// Runs HtmlToText::plainText over a table of fragments: the data slot fills the html and text
// columns, then Qt Test calls the test slot once per row and compares the whole result, so line
// breaks and trimmed blanks count as much as the words.
class TstHtmlToText : public QObject {
    Q_OBJECT
private slots:
    void plainText_data();
    void plainText();
};

void TstHtmlToText::plainText_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("text");
    QTest::newRow("tags go") << "<p>成立于<b>1998</b>年</p>" << "成立于1998年";
    QTest::newRow("paragraphs and breaks become lines") << "<p>甲</p><p>乙</p>丙<br>丁" << "甲\n乙\n丙\n丁";
    QTest::newRow("entities are decoded") << "A&amp;B &lt;C&gt; &quot;D&quot; &#20013;&nbsp;E" << "A&B <C> \"D\" 中 E";
    QTest::newRow("scripts and styles leave nothing") << "<script>alert(1)</script><style>p{}</style>正文" << "正文";
    QTest::newRow("pictures leave nothing") << "<img src=\"http://127.0.0.1:1/a.png\">图后" << "图后";
    QTest::newRow("list items on their own lines") << "<ul><li>一</li><li>二</li></ul>" << "一\n二";
    QTest::newRow("blanks around the text are trimmed") << "  <div> 简介 </div>\n " << "简介";
    QTest::newRow("text without tags stays") << "只有文字" << "只有文字";
    QTest::newRow("unclosed tags") << "<p><b>粗" << "粗";
    // An escaped tag must not be decoded and then stripped: if entities were decoded before tags
    // are removed, the brackets and the b would be lost from the text.
    QTest::newRow("a tag-like text that is escaped stays text") << "&lt;b&gt;不是标签&lt;/b&gt;" << "<b>不是标签</b>";
    QTest::newRow("empty") << "" << "";
}

void TstHtmlToText::plainText()
{
    QFETCH(QString, html);
    QFETCH(QString, text);
    QCOMPARE(HtmlToText::plainText(html), text);
}

QTEST_MAIN(TstHtmlToText)
#include "tst_html_to_text.moc"
