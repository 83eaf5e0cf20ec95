#pragma once
#include "platform/Clock.h"
#include "platform/Network.h"
#include "platform/Paths.h"
#include "platform/Reachability.h"
#include "platform/UserDefaults.h"

#include <QMap>
#include <QString>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

// What one run of the program stands on: its folders, user-defaults store, clock, network
// and reachability, and the program's singletons. Tests rebuild it for each case.
class AppContext final {
public:
    struct Options {
        QString home;                      // empty: Paths::defaultHome()
        QString resourceDir;               // empty: Paths::defaultResourceDir()
        QMap<QString, QString> settings;   // run-time settings (service address and so on)
    };

    static AppContext &instance();  // created with default options on first use
    static void reset(const Options &options);  // destroys the current one, makes a new one
    static void shutdown();         // destroys the current one (before the application object goes)
    [[nodiscard]] static bool exists();

    ~AppContext();

    [[nodiscard]] Paths &paths() { return paths_; }
    [[nodiscard]] UserDefaults &defaults() { return *defaults_; }
    [[nodiscard]] Clock &clock() { return clock_; }
    [[nodiscard]] Reachability &reachability() { return *reachability_; }
    [[nodiscard]] Network &network() { return *network_; }
    [[nodiscard]] QString setting(const QString &name, const QString &fallback = QString()) const;
    void setSetting(const QString &name, const QString &value) { options_.settings.insert(name, value); }

    // The program's singleton of type T, made on first use and destroyed with the context,
    // the last made first.
    template <class T>
    T &single()
    {
        const std::type_index key(typeid(T));
        for (auto &e : singles_)
            if (e.key == key)
                return *static_cast<T *>(e.object.get());
        auto owned = std::make_unique<T>();
        T *raw = owned.get();
        singles_.push_back({key, std::shared_ptr<void>(owned.release(), [](void *p) { delete static_cast<T *>(p); })});
        return *raw;
    }
    template <class T>
    [[nodiscard]] bool hasSingle() const
    {
        for (auto &e : singles_)
            if (e.key == std::type_index(typeid(T)))
                return true;
        return false;
    }

private:
    explicit AppContext(const Options &options);
    struct Single {
        std::type_index key;
        std::shared_ptr<void> object;
    };
    Options options_;
    Paths paths_;
    std::unique_ptr<UserDefaults> defaults_;
    Clock clock_;
    std::unique_ptr<Reachability> reachability_;
    std::unique_ptr<Network> network_;
    std::vector<Single> singles_;
};
