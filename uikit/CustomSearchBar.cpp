/*
 * Puts a pair of given pictures on the search bar's inner buttons. setBtnsWith only stores the
 * pair; layoutSubviews applies it after the base class has done its own layout.
 */
#include "uikit/CustomSearchBar.h"

#include "platform/ui/Button.h"

CustomSearchBar::CustomSearchBar(const QRect &frame, QWidget *parent) : SearchBar(frame, parent)
{
    setupCustomInitialisation();
}

CustomSearchBar::~CustomSearchBar() = default;

void CustomSearchBar::setBackgroundImage(const QImage &image, int)
{
    SearchBar::setBackgroundImage(image);
}

QImage CustomSearchBar::backgroundImageForStyle(int) const
{
    return {};
}

void CustomSearchBar::clearBackground() { layoutSubviews(); }

void CustomSearchBar::setBtnsWith(const QImage &normal, const QImage &highlighted)
{
    btnImageNomal_ = normal;
    btnImageHighlight_ = highlighted;
}

void CustomSearchBar::layoutSubviews()
{
    SearchBar::layoutSubviews();
    // One picture is enough to go on; with both null the buttons are left as they are.
    if (btnImageNomal_.isNull() && btnImageHighlight_.isNull())
        return;
    // The pictures are the bar's dark button backgrounds: titles go white on them.
    for (auto *button : findChildren<Button *>(QString(), Qt::FindDirectChildrenOnly)) {
        // The buttons are looked up anew at each layout, so one added since the last layout gets
        // its pictures too; buttons nested deeper than direct children are not touched.
        button->setBackgroundImage(StretchableImage(btnImageNomal_, 0, 0, 0, 0), Button::State::Normal);
        button->setBackgroundImage(StretchableImage(btnImageHighlight_, 0, 0, 0, 0), Button::State::Highlighted);
        button->setTitleColor(Qt::white, Button::State::Normal);
        button->setTitleColor(Qt::white, Button::State::Highlighted);
    }
}
