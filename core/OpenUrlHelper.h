#pragma once
#include <QUrl>

// Hands an address to the system (UrlOpener) for a user's action; where nothing opens it, the
// user is told so in a timed notice (the opener still logs it).
class OpenUrlHelper final {
public:
    static bool openUrl(const QUrl &url);
};
