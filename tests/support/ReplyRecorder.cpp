/*
 * Parses each finished reply on arrival and appends to all three lists together, so one index
 * describes one reply.
 */
#include "support/ReplyRecorder.h"

#include "core/RespondDataHelper.h"

void ReplyRecorder::requestFinished(HttpRequest *request)
{
    RespondDataRoot root;
    codes.append(RespondDataHelper::parseRespondRequest(request, root));
    tags.append(request->tag());
    urls.append(request->url().toString());
}

void ReplyRecorder::requestFailed(HttpRequest *request) { failures.append(request->errorText()); }
