/*
 * Stacks a stretched picture and a plain-text title in one strip, and resizeEvent fits both to the
 * full size of the header each time the table resizes it.
 */
#include "browse/citypicker/CityListHeaderView.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/UiStyle.h"

#include <QLabel>

CityListHeaderView::CityListHeaderView(const QString &title, QWidget *parent)
    : QWidget(parent), background_(nullptr), label_(new QLabel(this))
{
    auto *picture = new ImageView(this);
    picture->setImageNamed(QStringLiteral("city_list_cell_header"));
    picture->setContentMode(ImageView::ContentMode::ScaleToFill);
    // label_ already exists from the initializer list, and a later sibling is stacked above it, so
    // without this the picture would cover the title.
    picture->lower();
    background_ = picture;

    label_->setObjectName(QStringLiteral("cityListHeaderTitle"));
    label_->setTextFormat(Qt::PlainText);
    label_->setFont(UiStyle::font(14));
    QPalette p = label_->palette();
    p.setColor(QPalette::WindowText, UiStyle::hintText());
    label_->setPalette(p);
    label_->setText(QStringLiteral("   ") + title);
    resize(320, kHeight);
}

CityListHeaderView::~CityListHeaderView() = default;

void CityListHeaderView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    background_->setGeometry(rect());
    label_->setGeometry(0, 0, width(), height());
}
