/*
 * Sets up a button that shows one picture at rest and another while pressed; its title goes only
 * to the accessible name and the getter.
 */
#include "browse/mainpage/UIMainPageChannelButton.h"

#include "platform/ui/Images.h"

UIMainPageChannelButton::UIMainPageChannelButton(const QRect &frame, const QString &title, const QString &normalImg,
                                                 const QString &highlightImg, QWidget *parent)
    : Button(parent), channelTitle_(title)
{
    setGeometry(frame);
    setAccessibleName(title);
    setContentVerticalAlignment(VerticalAlignment::Bottom);
    setTitleEdgeInsets(insets(0, 0, 5, 0));
    setBackgroundImage(StretchableImage(Images::named(normalImg), 0, 0, 0, 0), State::Normal);
    // The name is captured by copy, as the parameter may be gone when the lambda runs.
    setBackgroundImageOnFirstUse([highlightImg] { return StretchableImage(Images::named(highlightImg), 0, 0, 0, 0); },
                                 State::Highlighted);
}

UIMainPageChannelButton::~UIMainPageChannelButton() = default;
