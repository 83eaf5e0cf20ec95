// The web engine module: the in-app browser's pages in QtWebEngine views. The program opens it
// when its first web page is made (see WebContent::create).
#include "platform/ui/WebBrowserPage.h"
#include "platform/ui/WebContent.h"

#include <QLoggingCategory>
#include <QWebEngineHistory>
#include <QWebEngineView>

#include <unistd.h>

namespace {

class EngineContent final : public QObject, public WebContent {
public:
    EngineContent(QWidget *parent, Hooks hooks)
        : hooks_(std::move(hooks)), view_(new QWebEngineView(parent)), page_(new WebBrowserPage(view_))
    {
        page_->setInterceptor(hooks_.navigationInterceptor);
        view_->setPage(page_);
        connect(view_, &QWebEngineView::titleChanged, this, [this](const QString &title) {
            if (hooks_.titleChanged)
                hooks_.titleChanged(title);
        });
        connect(view_, &QWebEngineView::loadStarted, this, [this] {
            if (hooks_.loadStarted)
                hooks_.loadStarted();
        });
        connect(view_, &QWebEngineView::urlChanged, this, [this] {
            if (hooks_.urlChanged)
                hooks_.urlChanged();
        });
        connect(view_, &QWebEngineView::loadFinished, this, [this](bool ok) {
            if (hooks_.loadFinished)
                hooks_.loadFinished(ok);
        });
    }

    QWidget *widget() override { return view_; }
    QWebEngineView *view() override { return view_; }
    WebBrowserPage *page() override { return page_; }
    QUrl url() const override { return view_->url(); }
    bool canGoBack() const override { return view_->history()->canGoBack(); }
    bool canGoForward() const override { return view_->history()->canGoForward(); }
    void load(const QUrl &url) override { view_->load(url); }
    void back() override { view_->back(); }
    void forward() override { view_->forward(); }
    void reload() override { view_->reload(); }
    void stop() override { view_->stop(); }

private:
    Hooks hooks_;
    QWebEngineView *view_;
    WebBrowserPage *page_;
};

}

extern "C" {

// What the engine needs before its first page: as root, its sandbox off; and its own logging
// (Qt's web engine categories, Chromium's lines) out of the terminal unless WANDELO_ENGINE_LOG
// is 1. QT_LOGGING_RULES and a log level in QTWEBENGINE_CHROMIUM_FLAGS still win.
Q_DECL_EXPORT void wandeloWebEnginePrepare()
{
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (qEnvironmentVariableIntValue("WANDELO_ENGINE_LOG") == 1)
        return;
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webengine*=false"));
    const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.contains("--log-level"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", (flags + " --log-level=3").trimmed());
}

Q_DECL_EXPORT WebContent *wandeloWebContentCreate(QWidget *parent, const WebContent::Hooks *hooks)
{
    // Copies the hooks, so the caller's may go away afterwards; the pointer must not be null. The
    // caller owns the result, which WebContent::create puts in a unique_ptr.
    return new EngineContent(parent, *hooks);
}

}
