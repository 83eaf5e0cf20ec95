#pragma once
#include <QDateTime>
#include <QString>

// The API token record: token text, the moment it counts as expired, and the code of the
// last failed token reply.
struct tagAPIToken {
    QString apiToken;
    QDateTime expireTime;  // invalid: none
    int errorCode = 0;
};
