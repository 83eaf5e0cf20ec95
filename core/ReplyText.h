#pragma once
#include <QString>

class HttpRequest;

// The reply body as a user may read it in a notice or an alert: a JSON body as it came, any
// other (an HTML error page) as its plain text, cut to kMaxLength characters so that an error
// page never fills the screen. Shown as plain text.
namespace ReplyText {
constexpr int kMaxLength = 200;
[[nodiscard]] QString shown(const HttpRequest *request);
[[nodiscard]] QString shown(const QString &body);
}
