/*
 * Lets Qt's text document parser reduce HTML to text, then replaces its special characters with
 * plain ones.
 */
#include "platform/HtmlToText.h"

#include <QTextDocumentFragment>

QString HtmlToText::plainText(const QString &html)
{
    if (html.isEmpty())
        return html;
    QString text = QTextDocumentFragment::fromHtml(html).toPlainText();
    text.remove(QChar::ObjectReplacementCharacter);  // what stood for a picture
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    text.replace(QChar::Nbsp, QLatin1Char(' '));
    // Follows the removals, since a picture's character at either end would shield the blanks
    // beside it from trimming.
    return text.trimmed();
}
