#pragma once
#include "platform/ui/SearchBar.h"

#include <QImage>

// The program's search bar: the search bar with a background picture and pictures for its
// inner buttons. This platform's bar has a background setter of its own, so pictures go
// through it and none is kept per bar style.
//
//   auto *bar = new CustomSearchBar(QRect(0, 44, 320, 44), view);
//   bar->setBtnsWith(Images::named("common_navigationbar_btn_bg"), Images::named("common_navigationbar_btn_bg"));
//   bar->setBackgroundImage(Images::named("main_searchbar_bg"), 0);
class CustomSearchBar final : public SearchBar {
    Q_OBJECT
public:
    explicit CustomSearchBar(const QRect &frame = QRect(), QWidget *parent = nullptr);
    ~CustomSearchBar() override;

    using SearchBar::setBackgroundImage;
    // Sets the picture through the bar's own setter (a null picture removes it); the style is
    // not used.
    void setBackgroundImage(const QImage &image, int barStyle);
    // The picture kept for a style: always none here (see above).
    [[nodiscard]] QImage backgroundImageForStyle(int barStyle) const;
    // Removes every picture kept per style and lays the bar out again.
    void clearBackground();
    // Backgrounds of the bar's inner buttons, applied at the next layout.
    void setBtnsWith(const QImage &normal, const QImage &highlighted);
    [[nodiscard]] QImage btnImageNomal() const { return btnImageNomal_; }
    [[nodiscard]] QImage btnImageHighlight() const { return btnImageHighlight_; }

protected:
    void layoutSubviews() override;

private:
    void setupCustomInitialisation() {}
    QImage btnImageNomal_;
    QImage btnImageHighlight_;
};
