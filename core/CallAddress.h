#pragma once
#include <QString>
#include <QUrl>

// The "tel:" address that dials a telephone number the service gave, or an invalid address
// when the text must not be dialled: blanks dropped, only dial characters ("0"-"9", "+*#,;-")
// with at least one digit, and only when the platform can open the address. The number is the address's path
// (after "tel://" it would be read as a host name).
class CallAddress final {
public:
    [[nodiscard]] static bool isDialable(const QString &number);
    [[nodiscard]] static QUrl forNumber(const QString &written);
};
