#pragma once
#include "platform/HttpRequest.h"

#include <QList>
#include <QStringList>

// A screen's side of service requests: the envelope code, tag and address of every reply, and
// the text of every failure, in the order they came.
class ReplyRecorder final : public HttpRequestDelegate {
public:
    void requestFinished(HttpRequest *request) override;
    void requestFailed(HttpRequest *request) override;
    [[nodiscard]] int answers() const { return int(codes.size() + failures.size()); }

    QList<int> codes;
    QList<int> tags;
    QStringList urls;
    QStringList failures;
};
