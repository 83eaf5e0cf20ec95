#pragma once
// Helpers of the model suites: fixture files and finished requests carrying a reply body.
#include "platform/HttpRequest.h"
#include "support/TestData.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QtTest>
#include <memory>

namespace ModelFixtures {

inline QByteArray read(const QString &name) { return TestData::read(QStringLiteral("models"), name); }

inline QString readText(const QString &name) { return QString::fromUtf8(read(name)); }

inline QJsonObject object(const QByteArray &json) { return QJsonDocument::fromJson(json).object(); }

inline std::shared_ptr<HttpRequest> reply(const QByteArray &body,
                                          const QString &url = QStringLiteral("http://127.0.0.1:9/app.php?c=ios_xianlu&m=xianlu&token=secret"))
{
    return TestData::answered(body, url);
}

// A text field as a dump shows it: "-" for no text.
inline QString shown(const QString &text) { return text.isNull() ? QStringLiteral("-") : text; }

}
