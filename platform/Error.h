#pragma once
#include <QString>
#include <QVariantMap>

// Why something failed, in one shape for every layer: where the code comes from (a domain such
// as "HttpRequest" or "routeError"; empty for the program's own), the code, and details by key
// (under "error" the text to show, when there is one).
struct Error {
    static inline const QString kTextKey = QStringLiteral("error");

    QString domain;
    int code = 0;
    QVariantMap userInfo;

    // An error whose only detail is the text to show.
    [[nodiscard]] static Error withText(const QString &domain, int code, const QString &text)
    {
        return {domain, code, {{kTextKey, text}}};
    }
    [[nodiscard]] QString text() const { return userInfo.value(kTextKey).toString(); }

    friend bool operator==(const Error &, const Error &) = default;
};
