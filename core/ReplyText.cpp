/*
 * Cuts a reply body to a length fit for display; a null request gives an empty text.
 */
#include "core/ReplyText.h"

#include "platform/HttpRequest.h"

namespace ReplyText {

QString shown(const QString &body)
{
    if (body.size() <= kMaxLength)
        return body;
    QString cut = body.left(kMaxLength);
    // If the 200th UTF-16 unit is the first half of a surrogate pair, it is dropped and 199 units
    // remain.
    if (cut.back().isHighSurrogate())  // never split a character in two
        cut.chop(1);
    return cut;
}

QString shown(const HttpRequest *request) { return request ? shown(request->responseString()) : QString(); }

}
