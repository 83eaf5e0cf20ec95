#pragma once
#include "platform/HttpRequest.h"

#include <QByteArray>
#include <QString>
#include <memory>

// The suites' data files (tests/data/<area>/<name>) and requests that have their reply already.
namespace TestData {

// The file's bytes; a missing file ends the run (the suite is broken, not the program).
[[nodiscard]] QByteArray read(const QString &area, const QString &name);
// A request of that address answered with status 200 and the body, as the parsers get it.
[[nodiscard]] std::shared_ptr<HttpRequest> answered(const QByteArray &body, const QString &url);

}
