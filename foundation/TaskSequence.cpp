#include "foundation/TaskSequence.h"

#include "foundation/FutureUtils.h"
#include "foundation/Logging.h"

#include <QException>

NV_LOGGING_CATEGORY(lcTasksSequence, "future_utils.tasks_sequence")

namespace FutureUtils {

TaskSequence::TaskSequence(const QString &name) : m_name(name) {}

TaskSequence::~TaskSequence() = default;

void TaskSequence::addTask(const Task &task, const QString &name)
{
    m_steps.push_back(std::make_unique<Step>(Step { task, name }));
}

QFuture<std::true_type> TaskSequence::process(QObject *context, const std::shared_ptr<TaskSequence> &sequence)
{
    return thenSync(sequence->process(context), [sequence](std::true_type) {
        qCDebug(lcTasksSequence) << "Process sequence for" << sequence->m_name << "finished";
        return std::true_type {};
    });
}

QFuture<std::true_type> TaskSequence::process(QObject *context)
{
    m_stepRunner = [this, context] { return runNextStep(context); };
    // Called through a copy: the runner clears itself at the end of the list.
    const auto runner = m_stepRunner;
    return runner();
}

QFuture<std::true_type> TaskSequence::runNextStep(QObject *context)
{
    if (m_steps.empty()) {
        m_stepRunner = nullptr;
        return makeCompletionFuture();
    }

    const std::unique_ptr<Step> step = std::move(m_steps.front());
    m_steps.pop_front();
    qCDebug(lcTasksSequence) << "Process" << step->name << "for" << m_name << "started";
    const QFuture<std::true_type> stepFuture = step->function();

    // Plain `this`: the continuation of the static process() owns the
    // sequence until the chain has ended.
    const QFuture<QFuture<std::true_type>> next =
            FutureUtils::then(stepFuture, context, [this, stepName = step->name](std::true_type) {
                qCDebug(lcTasksSequence) << "Process" << stepName << "for" << m_name << "finished";
                const auto runner = m_stepRunner;
                return runner();
            });
    return unwrap(FutureUtils::onFailed(next, context,
                                 [this, stepName = step->name](const QException &error) -> QFuture<std::true_type> {
                                     qCWarning(lcTasksSequence) << "Process" << stepName << "for" << m_name
                                                                << "failed:" << error.what();
                                     error.raise();
                                     return {};
                                 }));
}

} // namespace FutureUtils
