#pragma once
#include "platform/ui/StretchableImage.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class NavigationItem;

// The 44-point bar over a navigation stack: a background (the program's colour, or a stretched
// picture), the top screen's title or title view in the middle, its left item (or the standard
// back button) and its right item.
class NavigationBar final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 44;

    explicit NavigationBar(QWidget *parent = nullptr);
    ~NavigationBar() override;

    void setBackgroundImage(const StretchableImage &image);
    [[nodiscard]] const StretchableImage &backgroundImage() const { return background_; }

    // Shows an item; the back button appears when the item has no left widget, does not hide
    // it, and backTitle is not null (the previous screen's title, or "返回").
    void setItem(NavigationItem *item, const QString &backTitle);
    [[nodiscard]] NavigationItem *item() const { return item_; }
    [[nodiscard]] QLabel *titleLabel() const { return titleLabel_; }
    [[nodiscard]] QPushButton *backButton() const { return backButton_; }

signals:
    void backPressed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();
    void layoutItems();
    void releaseItemWidgets();

    StretchableImage background_;
    QPointer<NavigationItem> item_;
    QString backTitle_;
    QLabel *titleLabel_;
    QPushButton *backButton_;
    QPointer<QWidget> shownLeft_;
    QPointer<QWidget> shownRight_;
    QPointer<QWidget> shownTitleView_;
};
