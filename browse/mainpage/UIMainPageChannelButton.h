#pragma once
#include "platform/ui/Button.h"

#include <QString>

// One channel button of the main page: two pictures (normal and pressed) that carry the
// channel's text themselves, so the title it is made with is kept but never drawn.
class UIMainPageChannelButton final : public Button {
    Q_OBJECT
public:
    UIMainPageChannelButton(const QRect &frame, const QString &title, const QString &normalImg,
                            const QString &highlightImg, QWidget *parent = nullptr);
    ~UIMainPageChannelButton() override;

    [[nodiscard]] QString channelTitle() const { return channelTitle_; }

private:
    QString channelTitle_;
};
