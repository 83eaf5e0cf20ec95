#pragma once
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class QWebEngineView;
class QWidget;
class WebBrowserPage;

// A web page shown in a widget, as the in-app browser uses it. The web engine lives in a module
// of its own, loaded when the first page is made, so that a process which never opens a web
// page neither loads nor starts it.
class WebContent {
public:
    struct Hooks {
        std::function<void(const QString &title)> titleChanged;
        std::function<void()> loadStarted;
        std::function<void()> urlChanged;
        std::function<void(bool ok)> loadFinished;
    };

    virtual ~WebContent() = default;

    // A new page in a widget made a child of `parent`; null when the engine module cannot be
    // loaded. The widget belongs to `parent`; this object only speaks for it and must go first.
    [[nodiscard]] static std::unique_ptr<WebContent> create(QWidget *parent, Hooks hooks);

    // The only addresses a browser page goes to: http and https with a host.
    [[nodiscard]] static bool isAllowed(const QUrl &url)
    {
        const QString scheme = url.scheme().toLower();
        return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
               !url.host().isEmpty();
    }

    [[nodiscard]] virtual QWidget *widget() = 0;
    [[nodiscard]] virtual QWebEngineView *view() = 0;
    [[nodiscard]] virtual WebBrowserPage *page() = 0;
    [[nodiscard]] virtual QUrl url() const = 0;
    [[nodiscard]] virtual bool canGoBack() const = 0;
    [[nodiscard]] virtual bool canGoForward() const = 0;
    virtual void load(const QUrl &url) = 0;
    virtual void back() = 0;
    virtual void forward() = 0;
    virtual void reload() = 0;
    virtual void stop() = 0;
};

// The module's entry points, looked up by these names.
extern "C" {
using WandeloWebEnginePrepare = void (*)();
using WandeloWebContentCreate = WebContent *(*)(QWidget *parent, const WebContent::Hooks *hooks);
}
