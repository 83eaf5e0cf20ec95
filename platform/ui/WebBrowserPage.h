#pragma once
#include <QWebEnginePage>

// The in-app browser's page: its top frame only ever goes to http and https addresses; any
// other navigation (file, javascript, custom schemes) is refused and leaves the page as it is.
class WebBrowserPage final : public QWebEnginePage {
    Q_OBJECT
public:
    explicit WebBrowserPage(QObject *parent = nullptr);

    [[nodiscard]] static bool isAllowed(const QUrl &url);
    [[nodiscard]] int refusedCount() const { return refused_; }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage *createWindow(WebWindowType type) override;

private:
    int refused_ = 0;
};
