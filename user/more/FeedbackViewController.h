#pragma once
#include "core/RequestSlot.h"
#include "platform/HttpRequest.h"
#include "platform/ui/ViewController.h"

#include <memory>

class QLineEdit;
class QPlainTextEdit;

// The feedback form: a comment (with a grey hint while it is empty and not being edited) and
// an optional contact, sent with the device kind to the service ("guestbook"), which takes one
// comment per three minutes. Neither text is logged or given to analytics.
class FeedbackViewController final : public ViewController, public HttpRequestDelegate {
    Q_OBJECT
public:
    static const QString kHint;

    explicit FeedbackViewController(QWidget *parent = nullptr);
    ~FeedbackViewController() override;

    // "dev:<device model>, os:<system name>": the kind of device, nothing that names it or its user.
    [[nodiscard]] static QString appDescription();

    void back();
    void contactInputDone();
    void commit();

    void requestFinished(HttpRequest *request) override;
    void requestFailed(HttpRequest *request) override;

    [[nodiscard]] bool showPlachHolder() const { return showPlachHolder_; }
    [[nodiscard]] QPlainTextEdit *feedbackInput() const { return feedbackInput_; }
    [[nodiscard]] QLineEdit *contactInput() const { return contactInput_; }
    [[nodiscard]] HttpRequest *feedbackRequest() const { return feedbackRequest_.get(); }

protected:
    void viewDidLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void setup();
    void showHint(bool show);


    bool showPlachHolder_ = true;
    QPlainTextEdit *feedbackInput_ = nullptr;
    QLineEdit *contactInput_ = nullptr;
    RequestSlot feedbackRequest_;
};
