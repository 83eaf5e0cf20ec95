#pragma once
#include <QString>
#include <QUrl>

// Plain text diagnostics. Addresses go through safeUrl so that no token or key is written.
namespace Log {
void write(const QString &line);
[[nodiscard]] QString safeUrl(const QString &url);
[[nodiscard]] QString safeUrl(const QUrl &url);
}
