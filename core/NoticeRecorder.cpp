/*
 * A single recorder is shared through the application context, and texts() copies out the texts in
 * recorded order without their durations.
 */
#include "core/NoticeRecorder.h"

#include "platform/AppContext.h"

#include <QStringList>

NoticeRecorder &NoticeRecorder::Instance() { return AppContext::instance().single<NoticeRecorder>(); }

QStringList NoticeRecorder::texts() const
{
    QStringList out;
    for (const auto &e : entries_)
        out << e.text;
    return out;
}
