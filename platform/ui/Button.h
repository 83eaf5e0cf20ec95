#pragma once
#include "platform/ui/StretchableImage.h"

#include <QAbstractButton>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QMarginsF>
#include <QRectF>
#include <QString>
#include <functional>

// A push button in the phone platform's manner: a title and a picture side by side, placed in
// the content rectangle by an alignment and moved by edge insets, with a title, title colour,
// picture and background picture per state (normal, highlighted while pressed, selected,
// disabled; a state without its own value uses the normal one). Titles are drawn as plain
// text and cut at the tail when they do not fit.
//
//   auto *b = new Button(parent);
//   b->setBackgroundImage(StretchableImage::named("common_btn_green", 10, 10, 10, 10));
//   b->setTitle(QStringLiteral("刷新"));
//   connect(b, &Button::clicked, this, &Screen::refresh);
class Button : public QAbstractButton {
    Q_OBJECT
public:
    enum class State { Normal, Highlighted, Selected, Disabled };
    enum class HorizontalAlignment { Center, Left, Right };
    enum class VerticalAlignment { Center, Top, Bottom };

    explicit Button(QWidget *parent = nullptr);
    ~Button() override;

    // Insets in the platform's order: top, left, bottom, right.
    [[nodiscard]] static QMarginsF insets(qreal top, qreal left, qreal bottom, qreal right)
    {
        return QMarginsF(left, top, right, bottom);
    }

    void setTitle(const QString &title, State state = State::Normal);
    [[nodiscard]] QString title(State state = State::Normal) const;
    void setTitleColor(const QColor &color, State state = State::Normal);
    [[nodiscard]] QColor titleColor(State state = State::Normal) const;
    void setImage(const QImage &image, State state = State::Normal);
    [[nodiscard]] QImage image(State state = State::Normal) const;
    void setBackgroundImage(const StretchableImage &image, State state = State::Normal);
    // A background made the first time its state is drawn or asked for: a pressed look, say,
    // that costs nothing until the button is pressed.
    using BackgroundMaker = std::function<StretchableImage()>;
    void setBackgroundImageOnFirstUse(BackgroundMaker make, State state);
    [[nodiscard]] StretchableImage backgroundImage(State state = State::Normal) const;

    [[nodiscard]] bool isSelected() const { return selected_; }
    void setSelected(bool selected);
    // The state shown now: disabled, highlighted (pressed), selected or normal.
    [[nodiscard]] State currentState() const;
    [[nodiscard]] QString currentTitle() const { return title(currentState()); }
    [[nodiscard]] QImage currentImage() const { return image(currentState()); }

    [[nodiscard]] QMarginsF contentEdgeInsets() const { return contentInsets_; }
    void setContentEdgeInsets(const QMarginsF &insets);
    [[nodiscard]] QMarginsF titleEdgeInsets() const { return titleInsets_; }
    void setTitleEdgeInsets(const QMarginsF &insets);
    [[nodiscard]] QMarginsF imageEdgeInsets() const { return imageInsets_; }
    void setImageEdgeInsets(const QMarginsF &insets);
    void setContentHorizontalAlignment(HorizontalAlignment alignment);
    [[nodiscard]] HorizontalAlignment contentHorizontalAlignment() const { return hAlign_; }
    void setContentVerticalAlignment(VerticalAlignment alignment);
    [[nodiscard]] VerticalAlignment contentVerticalAlignment() const { return vAlign_; }

    // Where the title and the picture are drawn, in the button's coordinates.
    [[nodiscard]] QRectF titleRect() const;
    [[nodiscard]] QRectF imageRect() const;
    // The width of the current title in the button's font.
    [[nodiscard]] qreal titleWidth() const;
    [[nodiscard]] qreal imageWidth() const;

    // Moves the picture to the right of the title, the two separated by twice a half gap
    // that the spacing and the room left in the button decide.
    void layoutImageRightOfText(qreal spacing);
    // Separates picture (left) and title by the spacing.
    void centerButtonAndImageWithSpacing(qreal spacing);

    // Rounds the corners: what the button draws is clipped to a rectangle with this radius.
    void setCornerRadius(qreal radius);
    [[nodiscard]] qreal cornerRadius() const { return cornerRadius_; }

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    template <class T>
    [[nodiscard]] static T pick(const QHash<State, T> &values, State state, T fallback = T());
    [[nodiscard]] QRectF contentRect() const;
    [[nodiscard]] qreal groupX(const QRectF &area, qreal groupWidth) const;
    [[nodiscard]] qreal alignedY(const QRectF &area, qreal height) const;
    [[nodiscard]] qreal shownTitleWidth() const;

    QHash<State, QString> titles_;
    QHash<State, QColor> titleColors_;
    QHash<State, QImage> images_;
    void makePendingBackground(State state) const;
    mutable QHash<State, StretchableImage> backgrounds_;
    mutable QHash<State, BackgroundMaker> pendingBackgrounds_;
    bool selected_ = false;
    QMarginsF contentInsets_;
    QMarginsF titleInsets_;
    QMarginsF imageInsets_;
    HorizontalAlignment hAlign_ = HorizontalAlignment::Center;
    VerticalAlignment vAlign_ = VerticalAlignment::Center;
    qreal cornerRadius_ = 0;
};
