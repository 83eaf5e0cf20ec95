#pragma once
#include "platform/WeakDelegate.h"
#include "platform/ui/DimmedOverlay.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>

class ActionSheet;
class QFrame;

// Told which button of an action sheet was pressed, then that the sheet has gone. Sheets hold
// their delegate weakly: a delegate that is destroyed while its sheet is shown is never called.
class ActionSheetDelegate : public DelegateLifeToken {
public:
    virtual ~ActionSheetDelegate() = default;

    virtual void actionSheetClickedButtonAtIndex(ActionSheet *actionSheet, int buttonIndex)
    {
        (void)actionSheet;
        (void)buttonIndex;
    }
    virtual void actionSheetDidDismissWithButtonIndex(ActionSheet *actionSheet, int buttonIndex)
    {
        (void)actionSheet;
        (void)buttonIndex;
    }
};

// A list of choices that rises from the bottom of the program's window over a dimmed cover:
// an optional title, a destructive button, the other buttons and a separate cancel button.
// Button indexes run destructive first, then the others in order, then cancel. Showing it
// does not block the caller; once shown, the window owns it and it deletes itself after it
// closes.
class ActionSheet final : public DimmedOverlay {
    Q_OBJECT
public:
    ActionSheet(const QString &title, ActionSheetDelegate *delegate, const QString &cancelButtonTitle,
                const QString &destructiveButtonTitle, const QStringList &otherButtonTitles = {});
    ~ActionSheet() override;

    [[nodiscard]] QString title() const { return title_; }
    [[nodiscard]] int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    void setDelegate(ActionSheetDelegate *delegate);
    [[nodiscard]] ActionSheetDelegate *delegate() const;

    [[nodiscard]] int numberOfButtons() const { return int(buttonTitles_.size()); }
    [[nodiscard]] int cancelButtonIndex() const { return cancelIndex_; }
    [[nodiscard]] int destructiveButtonIndex() const { return destructiveIndex_; }
    [[nodiscard]] QString buttonTitleAtIndex(int index) const;

    // Shows the sheet over the window that holds the view (the overlay window when the view
    // is null); without any window it becomes a phone-sized window of its own.
    void showInView(QWidget *view);
    // Closes the sheet without telling the delegate.
    void dismiss();

    // Sheets shown and not yet closed, the oldest first.
    [[nodiscard]] static QList<ActionSheet *> visibleSheets();

protected:
    void buildContent() override;
    void layoutContent() override;

private:
    void buttonPressed(int index);

    QString title_;
    QStringList buttonTitles_;
    int destructiveIndex_ = -1;
    int cancelIndex_ = -1;
    int tag_ = 0;
    WeakDelegate<ActionSheetDelegate> delegate_;
    QFrame *sheet_ = nullptr;
};
