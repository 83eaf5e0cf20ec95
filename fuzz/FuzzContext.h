#pragma once
#include <QByteArray>
#include <memory>

class HttpRequest;

// What every fuzz target needs: a core application and an application context over a temporary
// home, made once per process, with logging silenced.
namespace FuzzContext {
void ensure();
// A finished request holding the body, as a reply with status 200 would.
[[nodiscard]] std::shared_ptr<HttpRequest> replyWith(const QByteArray &body);
// Writes the bytes to the file, replacing it (the store loaders read it from there).
void writeFile(const QString &path, const QByteArray &bytes);
}
