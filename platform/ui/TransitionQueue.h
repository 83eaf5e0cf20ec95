#pragma once
#include <QObject>
#include <functional>

// Runs the window's navigation steps (push, pop, present, dismiss) one after another: a step
// asked for while another is running waits until that one calls its done function. A step
// whose context object is destroyed before it runs is dropped; a running step whose context is
// destroyed counts as done.
class TransitionQueue final {
public:
    using Done = std::function<void()>;
    using Step = std::function<void(Done done)>;

    static void enqueue(QObject *context, Step step);
    [[nodiscard]] static bool isBusy();
};
