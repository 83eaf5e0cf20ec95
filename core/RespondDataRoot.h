#pragma once
#include <QJsonValue>

// The envelope of one reply: its JSON root (object or array) and its "error" code.
class RespondDataRoot final {
public:
    QJsonValue rootDictionary;
    int errorCode = 0;
};
