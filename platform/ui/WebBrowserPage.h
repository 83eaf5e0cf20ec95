#pragma once
#include <QWebEnginePage>
#include <functional>

// The in-app browser's page: its top frame only ever goes to http and https addresses; any
// other navigation (file, javascript, custom schemes) is refused and leaves the page as it is.
class WebBrowserPage final : public QWebEnginePage {
    Q_OBJECT
public:
    explicit WebBrowserPage(QObject *parent = nullptr);

    [[nodiscard]] static bool isAllowed(const QUrl &url);
    [[nodiscard]] int refusedCount() const { return refused_; }
    // Asked first about every top-frame address; true takes it over and the page stays.
    void setInterceptor(std::function<bool(const QUrl &url)> interceptor) { interceptor_ = std::move(interceptor); }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage *createWindow(WebWindowType type) override;

private:
    int refused_ = 0;
    std::function<bool(const QUrl &url)> interceptor_;
};
