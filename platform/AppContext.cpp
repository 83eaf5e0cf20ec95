/*
 * Owns the single context and controls its life. instance() builds it on demand through reset,
 * reset tears down the old one before making the new, and shutdown does nothing when there is
 * none, so it can be called repeatedly.
 */
#include "platform/AppContext.h"

#include <QCoreApplication>

namespace {
std::unique_ptr<AppContext> g_context;
bool g_postRoutineAdded = false;
}

AppContext &AppContext::instance()
{
    if (!g_context)
        reset(Options{});
    return *g_context;
}

void AppContext::reset(const Options &options)
{
    shutdown();
    g_context.reset(new AppContext(options));
    // The flag outlives each context, so the routine is registered once however often reset runs.
    if (!g_postRoutineAdded && QCoreApplication::instance()) {
        qAddPostRoutine(&AppContext::shutdown);
        g_postRoutineAdded = true;
    }
}

void AppContext::shutdown()
{
    if (!g_context)
        return;
    g_context->network().cancelAll();
    g_context.reset();
}

bool AppContext::exists() { return g_context != nullptr; }

// paths_ is declared before defaults_ and so is ready when the preferences file is asked for.
AppContext::AppContext(const Options &options)
    : options_(options),
      paths_(options.home.isEmpty() ? Paths::defaultHome() : options.home,
             options.resourceDir.isEmpty() ? Paths::defaultResourceDir() : options.resourceDir),
      defaults_(std::make_unique<UserDefaults>(paths_.preferencesFile(), paths_.home())),
      reachability_(std::make_unique<Reachability>()),
      network_(std::make_unique<Network>())
{
}

// Popping one by one fixes the order, which the vector's own destructor does not promise.
AppContext::~AppContext()
{
    // Singletons go first, the last made first, while the network still exists.
    while (!singles_.empty())
        singles_.pop_back();
    network_.reset();
}

QString AppContext::setting(const QString &name, const QString &fallback) const
{
    return options_.settings.value(name, fallback);
}
