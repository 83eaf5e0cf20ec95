#pragma once
#include "platform/WeakDelegate.h"
#include "platform/ui/DimmedOverlay.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>

class AlertView;
class QFrame;
class QLabel;
class QPushButton;

// Told which button of an alert was pressed. Alerts hold their delegate weakly: a delegate
// that is destroyed while its alert is still shown is never called.
class AlertViewDelegate : public DelegateLifeToken {
public:
    virtual ~AlertViewDelegate() = default;

    virtual void alertViewClickedButtonAtIndex(AlertView *alertView, int buttonIndex)
    {
        (void)alertView;
        (void)buttonIndex;
    }
};

// A modal-looking alert drawn inside the program's window: a dimmed cover with a card that
// holds a title, a message and its buttons. Showing it does not block the caller; pressing a
// button reports the button's index (the cancel button first, then the others in order) to
// the delegate and closes the alert. Once shown, the window owns it and it deletes itself
// when it closes.
class AlertView final : public DimmedOverlay {
    Q_OBJECT
public:
    AlertView(const QString &title, const QString &message, AlertViewDelegate *delegate,
              const QString &cancelButtonTitle, const QStringList &otherButtonTitles = {});
    ~AlertView() override;

    [[nodiscard]] QString title() const { return title_; }
    [[nodiscard]] QString message() const { return message_; }
    [[nodiscard]] int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    void setDelegate(AlertViewDelegate *delegate);
    [[nodiscard]] AlertViewDelegate *delegate() const;

    // Adds a button before the alert is shown; returns its index.
    int addButtonWithTitle(const QString &title);
    [[nodiscard]] int numberOfButtons() const { return int(buttonTitles_.size()); }
    [[nodiscard]] int cancelButtonIndex() const { return cancelIndex_; }
    [[nodiscard]] QString buttonTitleAtIndex(int index) const;

    // Places the alert over the overlay window (OverlayHost::window()), on top of what is
    // there; without a window it becomes a phone-sized window of its own.
    void show();
    // Closes the alert without telling the delegate.
    void dismiss();

    // Alerts shown and not yet closed, the oldest first.
    [[nodiscard]] static QList<AlertView *> visibleAlerts();

protected:
    void buildContent() override;
    void layoutContent() override;

private:
    void buttonPressed(int index);

    QString title_;
    QString message_;
    QStringList buttonTitles_;
    int cancelIndex_ = -1;
    int tag_ = 0;
    WeakDelegate<AlertViewDelegate> delegate_;
    QFrame *card_ = nullptr;
};
