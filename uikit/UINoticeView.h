#pragma once
#include "uikit/UIContentViewMgrDelegate.h"
#include "uikit/NoticeStatus.h"

#include <QString>
#include <QWidget>

class Button;
class ImageView;
class QAbstractButton;
class QLabel;

// The notice overlay of a screen's empty and error states: a picture (warning or empty), a
// centred text and, for states the user can retry, a button that is reported to the delegate.
// The status decides picture, default text and default button (see the table in the source);
// a given text replaces the default one (NoticeNetworkFailure shows the network text when offline), a
// given non-empty button text gives a button with that title. It is filled with the screens'
// background and reaches down to the bottom of its place (at least kHeight), so that whatever
// lies under it does not show.
class UINoticeView final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTag = 10798;  // marks the overlay in its place view
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 400;

    // A null text or button text means none was given.
    explicit UINoticeView(NoticeStatus status, const QString &info = QString(), const QString &buttonText = QString(),
                          QWidget *parent = nullptr);
    ~UINoticeView() override;

    [[nodiscard]] UIContentViewMgrDelegate *delegate() const { return delegate_.get(); }
    void setDelegate(UIContentViewMgrDelegate *delegate) { delegate_.reset(delegate); }

    [[nodiscard]] NoticeStatus status() const { return status_; }
    [[nodiscard]] QString pictureName() const { return pictureName_; }
    [[nodiscard]] ImageView *pictureView() const { return picture_; }
    [[nodiscard]] QLabel *textLabel() const { return label_; }
    [[nodiscard]] Button *button() const { return button_; }  // null without one

    // Tells the delegate that the button was pressed.
    void buttonPressed(QAbstractButton *button);

    // Whether a widget is a notice overlay (carries the tag).
    [[nodiscard]] static bool isNoticeView(const QWidget *widget);

private:
    void loadWarningViewWithText(const QString &text, const QString &buttonText);
    void loadEmptyNoticeViewWithText(const QString &text, const QString &buttonText);
    void load(const QString &pictureName, const QString &text, const QString &buttonText);

    NoticeStatus status_;
    WeakDelegate<UIContentViewMgrDelegate> delegate_;
    QString pictureName_;
    ImageView *picture_ = nullptr;
    QLabel *label_ = nullptr;
    Button *button_ = nullptr;
};
