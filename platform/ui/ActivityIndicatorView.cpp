/*
 * Draws a ring of fading spokes and turns it with a timer. Starting and stopping switch the timer
 * and the visibility together, and each tick moves step_ on by one, from which paintEvent() works
 * out the brightness of every spoke.
 */
#include "platform/ui/ActivityIndicatorView.h"

#include <QPainter>
#include <QTimer>
#include <algorithm>

namespace {
constexpr int kSpokes = 12;
}

ActivityIndicatorView::ActivityIndicatorView(const QRect &frame, QWidget *parent)
    : QWidget(parent), timer_(new QTimer(this)), color_(0x99, 0x99, 0x99)
{
    setGeometry(frame);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Twelve steps of 80 ms make one turn in about a second.
    timer_->setInterval(80);
    connect(timer_, &QTimer::timeout, this, [this] {
        step_ = (step_ + 1) % kSpokes;
        update();
    });
    hide();
}

ActivityIndicatorView::~ActivityIndicatorView() = default;

void ActivityIndicatorView::startAnimating()
{
    timer_->start();
    show();
}

void ActivityIndicatorView::stopAnimating()
{
    timer_->stop();
    hide();
}

bool ActivityIndicatorView::isAnimating() const { return timer_->isActive(); }

void ActivityIndicatorView::setColor(const QColor &color)
{
    color_ = color;
    update();
}

void ActivityIndicatorView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const qreal side = std::min(width(), height());
    painter.translate(width() / 2.0, height() / 2.0);
    for (int i = 0; i < kSpokes; ++i) {
        QColor c = color_;
        // Opacity runs from 0.25 at spoke step_ up to 1 at the spoke just before it, so the bright
        // end moves clockwise as step_ grows. At step 3, spoke 3 gives 0/11 and spoke 2 gives
        // 11/11. Adding kSpokes keeps the remainder from going negative.
        c.setAlphaF(0.25 + 0.75 * ((i + kSpokes - step_) % kSpokes) / qreal(kSpokes - 1));
        painter.setPen(QPen(c, std::max(1.5, side / 10), Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(0, -side * 0.22), QPointF(0, -side * 0.45));
        painter.rotate(360.0 / kSpokes);
    }
}
