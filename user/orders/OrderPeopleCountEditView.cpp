/*
 * Lays out two number fields, for adults and children, each between a caption and a unit. The
 * constructor creates the labels in reading order, and resizeEvent relies on it: labels 2i and
 * 2i+1 belong to field i.
 */
#include "user/orders/OrderPeopleCountEditView.h"

#include "platform/ui/UiStyle.h"
#include "user/orders/OrderScreenKit.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace {
constexpr int kLeft = 20;
constexpr int kCaptionWidth = 72;
constexpr int kFieldWidth = 44;
constexpr int kUnitWidth = 20;

QLineEdit *countField(QWidget *parent, const QString &name)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setFont(UiStyle::font(16));
    field->setAlignment(Qt::AlignCenter);
    field->setInputMethodHints(Qt::ImhDigitsOnly);
    field->setMaxLength(2);
    // Allows 0 to 99. The pattern also accepts an empty text, so a reader of the field has to
    // expect that too. The field owns the validator and deletes it.
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,2}")), field));
    field->setText(QStringLiteral("0"));
    return field;
}
}

OrderPeopleCountEditView::OrderPeopleCountEditView(QWidget *parent)
    : QWidget(parent),
      adultEdit_(countField(this, QStringLiteral("adultEdit"))),
      childEdit_(countField(this, QStringLiteral("childEdit")))
{
    for (const QString &text : {QStringLiteral("成人"), QStringLiteral("人"), QStringLiteral("儿童"), QStringLiteral("人")}) {
        // The count before appending gives the colour: even positions are captions in the hint
        // colour, odd ones are units.
        QLabel *l = OrderScreenKit::label(this, UiStyle::font(16), captions_.size() % 2 ? UiStyle::text() : UiStyle::hintText());
        l->setText(text);
        captions_.append(l);
    }
    resize(300, kHeight);
}

void OrderPeopleCountEditView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int h = height();
    // Centres the 30 high field: a height of 44 gives a top of 7.
    const int fieldTop = (h - 30) / 2;
    int x = kLeft;
    for (int i = 0; i < 2; ++i) {
        const int captionWidth = i == 0 ? kCaptionWidth : 40;
        QLineEdit *field = i == 0 ? adultEdit_ : childEdit_;
        captions_[2 * i]->setGeometry(x, 0, captionWidth, h);
        field->setGeometry(x + captionWidth, fieldTop, kFieldWidth, 30);
        captions_[2 * i + 1]->setGeometry(x + captionWidth + kFieldWidth + 4, 0, kUnitWidth, h);
        // The first group starts at 20 and takes 72 + 44 + 20 + 16 = 152, so the second starts at
        // 172.
        x += captionWidth + kFieldWidth + kUnitWidth + 16;
    }
}
