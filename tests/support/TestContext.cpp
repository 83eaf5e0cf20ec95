/*
 * Gives each test an application context rooted in a temporary folder and captures Qt's messages
 * in one process-wide list behind a mutex. Construction hooks the message handler before it builds
 * the context.
 */
#include "support/TestContext.h"

#include "platform/AppContext.h"
#include "support/LogGuard.h"
#include "uikit/KitResources.h"

#include <QMutex>
#include <cstdio>

namespace {
QtMessageHandler g_previous = nullptr;
QMutex g_logMutex;

void capture(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    {
        QMutexLocker lock(&g_logMutex);
        TestContext::logLines().append(message);
    }
    if (qEnvironmentVariableIsSet("WANDELO_TEST_VERBOSE") && g_previous)
        g_previous(type, context, message);
}
}

QStringList &TestContext::logLines()
{
    static QStringList lines;
    return lines;
}

void TestContext::clearLog()
{
    QMutexLocker lock(&g_logMutex);
    logLines().clear();
}

TestContext::TestContext()
{
    KitResources::init();
    if (!g_previous)
        g_previous = qInstallMessageHandler(capture);
    LogGuard::install();
    build();
}

TestContext::~TestContext()
{
    // Must come before the shutdown: the guard reads the build's secrets only while the context
    // exists.
    LogGuard::verify();
    AppContext::shutdown();
}

void TestContext::build()
{
    AppContext::Options options;
    options.home = dir_.path();
    options.settings = settings_;
    AppContext::reset(options);
}

void TestContext::rebuild() { build(); }

void TestContext::setSetting(const QString &name, const QString &value)
{
    // Kept here as well, so that rebuild() hands the same settings to the next context.
    settings_.insert(name, value);
    AppContext::instance().setSetting(name, value);
}
