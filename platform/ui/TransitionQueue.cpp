/*
 * Keeps one process-wide queue of steps. enqueue and finish both lead to runNext, which starts the
 * front step only while none is busy, so steps start in the order they were added.
 */
#include "platform/ui/TransitionQueue.h"

#include <QPointer>
#include <deque>

namespace {
struct Pending {
    QPointer<QObject> context;
    TransitionQueue::Step step;
};

struct State {
    bool busy = false;
    quint64 generation = 0;
    QMetaObject::Connection watch;
    std::deque<Pending> pending;
};

State &state()
{
    static State s;
    return s;
}

void runNext();

void finish(quint64 generation)
{
    State &s = state();
    // Ignores a repeated or late done: by then busy is false or the generation has moved on, so it
    // cannot end a later step.
    if (!s.busy || s.generation != generation)
        return;
    s.busy = false;
    QObject::disconnect(s.watch);
    runNext();
}

void runNext()
{
    State &s = state();
    while (!s.busy && !s.pending.empty()) {
        Pending next = std::move(s.pending.front());
        s.pending.pop_front();
        if (!next.context)
            continue;
        s.busy = true;
        const quint64 generation = ++s.generation;
        // Connected before the step runs, because a step may call done at once and finish then
        // disconnects this watch.
        s.watch = QObject::connect(next.context, &QObject::destroyed, [generation] { finish(generation); });
        next.step([generation] { finish(generation); });
    }
}
}

void TransitionQueue::enqueue(QObject *context, Step step)
{
    state().pending.push_back({QPointer<QObject>(context), std::move(step)});
    runNext();
}

bool TransitionQueue::isBusy() { return state().busy; }
