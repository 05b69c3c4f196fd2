#pragma once

#include <QFuture>
#include <QObject>
#include <QString>

#include <functional>
#include <list>
#include <memory>
#include <type_traits>

namespace FutureUtils {

// A named list of asynchronous steps run strictly one after another; each
// step starts only when the previous one's future has finished with a
// value. Create with std::make_shared, add the steps, then process().
class TaskSequence
{
public:
    using Task = std::function<QFuture<std::true_type>()>;

    explicit TaskSequence(const QString &name);
    ~TaskSequence();
    TaskSequence(const TaskSequence &) = delete;
    TaskSequence &operator=(const TaskSequence &) = delete;

    void addTask(const Task &task, const QString &name);

    // Starts the sequence (the first step runs inside this call) and returns
    // its completion future: the first failure with its exception's class,
    // or canceled when a step is canceled or `context` dies mid-step. Steps
    // are chained in `context`'s thread. The sequence keeps itself alive
    // until the chain has ended.
    static QFuture<std::true_type> process(QObject *context, const std::shared_ptr<TaskSequence> &sequence);

private:
    struct Step
    {
        Task function;
        QString name;
    };

    QFuture<std::true_type> process(QObject *context);
    QFuture<std::true_type> runNextStep(QObject *context);

    std::list<std::unique_ptr<Step>> m_steps;
    const QString m_name;
    std::function<QFuture<std::true_type>()> m_stepRunner;
};

} // namespace FutureUtils
