#include "core/ReplyText.h"

#include "platform/HtmlToText.h"
#include "platform/HttpRequest.h"
#include "platform/Json.h"

namespace ReplyText {

namespace {
// Markup past this much never reaches the few characters shown.
constexpr qsizetype kMaxMarkup = 64 * 1024;

QString cut(const QString &text)
{
    if (text.size() <= kMaxLength)
        return text;
    QString shown = text.left(kMaxLength);
    if (shown.back().isHighSurrogate())  // never split a character in two
        shown.chop(1);
    return shown;
}
}

QString shown(const QString &body)
{
    // A JSON reply stands as it came; anything else (an error page) shows its text, not its tags.
    if (body.isEmpty() || Json::parse(body.toUtf8()))
        return cut(body);
    return cut(HtmlToText::plainText(body.left(kMaxMarkup)));
}

QString shown(const HttpRequest *request) { return request ? shown(request->responseString()) : QString(); }

}
