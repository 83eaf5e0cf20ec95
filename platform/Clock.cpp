/*
 * Tells the time in UTC, from a fixed moment when one is set and from the system clock otherwise.
 */
#include "platform/Clock.h"

QDateTime Clock::now() const { return fixed_ ? *fixed_ : QDateTime::currentDateTimeUtc(); }

double Clock::nowSeconds() const { return double(now().toMSecsSinceEpoch()) / 1000.0; }

void Clock::setFixed(const QDateTime &moment) { fixed_ = moment.toUTC(); }

void Clock::advance(double seconds)
{
    if (!fixed_)
        fixed_ = QDateTime::currentDateTimeUtc();
    // Parts of a millisecond are cut off: 1.5 adds 1500 ms, 0.0004 adds nothing.
    fixed_ = fixed_->addMSecs(qint64(seconds * 1000.0));
}

void Clock::useRealTime() { fixed_.reset(); }
