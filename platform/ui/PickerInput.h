#pragma once
#include "platform/ui/UiStyle.h"
#include <QMargins>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

class QPushButton;
class ScrollView;

// A picker (or any widget) used as a field's input view, as the phone's keyboard would be:
// when the field gets the focus the input slides up from the bottom of the window with a
// toolbar above it; when the field loses the focus it slides away. The toolbar has a "完成"
// button on the right that ends the editing (the field gives up the focus); more buttons, such
// as "取消", can be added on either side. The input view keeps its own height. While it is shown,
// the scroll view holding the field (a form's table) makes room below for it and keeps the field
// in the part left in view.
class PickerInput final : public QWidget {
    Q_OBJECT
public:
    enum class Side { Left, Right };
    static constexpr int kToolbarHeight = 44;
    static constexpr int kAnimationMs = UiStyle::kAnimationMs;

    // Takes the input view; attaches to the field when one is given.
    explicit PickerInput(QWidget *inputView, QWidget *field = nullptr);
    ~PickerInput() override;

    // The field whose focus shows this input; it is made focusable when it is not. The input
    // belongs to the field from then on and goes with it.
    void attachTo(QWidget *field);
    [[nodiscard]] QWidget *field() const { return field_; }
    [[nodiscard]] QWidget *inputView() const { return inputView_; }

    [[nodiscard]] QPushButton *doneButton() const { return doneButton_; }
    QPushButton *addToolbarButton(const QString &text, Side side);

    [[nodiscard]] bool isShown() const { return shown_; }
    // The input's rectangle in the window when shown.
    [[nodiscard]] QRect shownGeometry() const;

    void showInput(bool animated = true);
    void hideInput(bool animated = true);

public slots:
    // Ends the editing: the field loses the focus and the input goes away.
    void done();

signals:
    void shownChanged(bool shown);
    void doneClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void onFocusChanged(QWidget *old, QWidget *now);
    void layoutToolbar();
    void slide(int toY, bool animated, bool hideAfter);
    void liftField();
    void lowerField();

    QPointer<QWidget> field_;
    QWidget *inputView_;
    QPushButton *doneButton_;
    QList<QPushButton *> leftButtons_;
    QList<QPushButton *> rightButtons_;
    bool shown_ = false;
    QPointer<QVariantAnimation> animation_;
    QPointer<ScrollView> lifted_;  // the scroll view given room for the input, and its own inset
    QMargins liftedInset_;
};
