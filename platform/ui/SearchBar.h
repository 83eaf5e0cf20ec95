#pragma once
#include "platform/ui/SearchBarDelegate.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

class Button;
class QLineEdit;

// A search bar as on the phone: a rounded text field with a magnifier, a placeholder and a
// clear button over a background (a picture, or the bar's own grey), and a "取消" button on
// the right while showsCancelButton is on. The delegate hears editing, text changes, the
// search key (Return) and the cancel button; it is a plain back reference.
class SearchBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 44;

    explicit SearchBar(const QRect &frame = QRect(), QWidget *parent = nullptr);
    ~SearchBar() override;

    [[nodiscard]] SearchBarDelegate *delegate() const { return delegate_.get(); }
    void setDelegate(SearchBarDelegate *delegate) { delegate_.reset(delegate); }

    [[nodiscard]] QString text() const;
    void setText(const QString &text);
    [[nodiscard]] QString placeholder() const;
    void setPlaceholder(const QString &placeholder);

    [[nodiscard]] bool showsCancelButton() const { return showsCancel_; }
    void setShowsCancelButton(bool shows);
    [[nodiscard]] Button *cancelButton() const { return cancel_; }
    [[nodiscard]] QLineEdit *textField() const { return field_; }

    // The bar's own background picture, stretched over it; a null picture brings back the
    // standard background.
    void setBackgroundImage(const QImage &image);
    [[nodiscard]] QImage backgroundImage() const { return background_; }

    [[nodiscard]] bool isFirstResponder() const;
    // Starts editing (asks the delegate first); false when it may not begin.
    bool becomeFirstResponder();
    // Ends editing (asks the delegate first); false when it may not end.
    bool resignFirstResponder();

protected:
    // Places the field and the cancel button; subclasses add their own steps.
    virtual void layoutSubviews();
    // Draws the background.
    virtual void drawBackground(QPainter &painter);
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    WeakDelegate<SearchBarDelegate> delegate_;
    QLineEdit *field_;
    Button *cancel_;
    QImage background_;
    bool showsCancel_ = false;
    bool editing_ = false;
    bool ending_ = false;
};
