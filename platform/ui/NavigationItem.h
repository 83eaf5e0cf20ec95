#pragma once
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

// What a screen shows in the navigation bar while it is on top: a title (or a title view),
// a left item and a right item (any widget, usually a button), and whether the standard back
// button is shown when there is no left item. The item keeps its widgets as hidden children of
// its screen while the bar does not show them; replacing one deletes the old widget.
class NavigationItem final : public QObject {
    Q_OBJECT
public:
    explicit NavigationItem(QWidget *owner);
    ~NavigationItem() override;

    [[nodiscard]] QString title() const { return title_; }
    void setTitle(const QString &title);
    [[nodiscard]] QWidget *titleView() const { return titleView_; }
    void setTitleView(QWidget *view);
    [[nodiscard]] QWidget *leftBarItem() const { return left_; }
    void setLeftBarItem(QWidget *item);
    [[nodiscard]] QWidget *rightBarItem() const { return right_; }
    void setRightBarItem(QWidget *item);
    [[nodiscard]] bool hidesBackButton() const { return hidesBackButton_; }
    void setHidesBackButton(bool hides);

    // Gives a widget of this item back to its screen (hidden) when the bar stops showing it.
    void park(QWidget *widget) const;

signals:
    void changed();

private:
    void replace(QPointer<QWidget> &slot, QWidget *widget);
    QWidget *owner_;
    QString title_;
    QPointer<QWidget> titleView_;
    QPointer<QWidget> left_;
    QPointer<QWidget> right_;
    bool hidesBackButton_ = false;
};
