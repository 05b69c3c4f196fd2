#include "common/LogCapture.h"

#include "foundation/AsyncProperty.h"
#include "foundation/FutureUtils.h"
#include "foundation/ThreadUtils.h"

#include <QElapsedTimer>
#include <QPromise>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <memory>

using namespace std::chrono_literals;
using Property = FutureUtils::AsyncProperty<int>;
using State = FutureUtils::AsyncPropertyBase::State;

Q_LOGGING_CATEGORY(lcTestProperty, "test.prop", QtDebugMsg)

namespace {

class WriteFailed : public QException
{
public:
    const char *what() const noexcept override { return "device said no"; }
    void raise() const override { throw *this; }
    WriteFailed *clone() const override { return new WriteFailed(*this); }
};

// A writer whose writes the test finishes by hand, one promise per write.
struct ManualWriter
{
    QList<int> values;
    QList<std::shared_ptr<QPromise<std::true_type>>> writes;
    bool inMainThread = true;

    Property::Writer writer()
    {
        return [this](const int &value) {
            inMainThread = inMainThread && Foundation::isMainThread();
            values.append(value);
            auto promise = std::make_shared<QPromise<std::true_type>>();
            promise->start();
            writes.append(promise);
            return promise->future();
        };
    }
    void succeed(qsizetype i)
    {
        writes[i]->addResult(std::true_type {});
        writes[i]->finish();
    }
};

const QString prefix = QStringLiteral("test.prop: ");

QStringList propertyLines(const LogCapture &log)
{
    QStringList lines;
    for (const QString &line : log.lines()) {
        if (line.startsWith(prefix))
            lines.append(line.mid(prefix.size()));
    }
    return lines;
}

QList<State> states(const QSignalSpy &spy)
{
    QList<State> result;
    for (const QList<QVariant> &arguments : spy)
        result.append(arguments.at(0).value<State>());
    return result;
}

} // namespace

class TestAsyncProperty : public QObject
{
    Q_OBJECT
private slots:
    void debounceWritesLastValueOnce()
    {
        LogCapture log;
        QList<int> written;
        QElapsedTimer sinceLast;
        qint64 waited = -1;
        Property property(
                QStringLiteral("MediaDockConfig"),
                [&](const int &value) {
                    written.append(value);
                    waited = sinceLast.elapsed();
                    return FutureUtils::makeCompletionFuture();
                },
                500ms, &lcTestProperty());
        for (int value : { 1, 2, 3 }) {
            property.update(value);
            sinceLast.start();
            QTest::qWait(100);
        }
        QVERIFY(written.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(written, QList<int> { 3 }, 3000);
        // Coarse timers may fire up to 5% early.
        QVERIFY2(waited >= 470, qPrintable(QString::number(waited)));
        const QStringList lines = propertyLines(log);
        const qsizetype started = lines.indexOf(QRegularExpression(QStringLiteral("^MediaDockConfig start upd_\\d+$")));
        QVERIFY(started > 0);
        QCOMPARE(lines.mid(0, started).count(QStringLiteral("MediaDockConfig restart timer")), 3);
        QCOMPARE(lines.at(started - 1), QStringLiteral("MediaDockConfig timer timeout"));
        QCOMPARE(property.value(), std::optional(3));
    }

    void requestsInOnePassAreCoalesced()
    {
        LogCapture log;
        ManualWriter device;
        Property property(QStringLiteral("Bindings"), device.writer(), 0ms, &lcTestProperty());
        for (int value : { 1, 2, 3 })
            property.update(value);
        QVERIFY(device.values.isEmpty());
        QCoreApplication::processEvents();
        QCOMPARE(device.values, QList<int> { 3 });
        QCOMPARE(propertyLines(log).count(QStringLiteral("Bindings nothing to update")), 2);
    }

    void statesFollowWrites()
    {
        ManualWriter device;
        Property property(QStringLiteral("Macros"), device.writer(), 0ms, &lcTestProperty());
        QSignalSpy stateSpy(&property, &FutureUtils::AsyncPropertyBase::stateChanged);
        QSignalSpy valueSpy(&property, &FutureUtils::AsyncPropertyBase::valueChanged);
        QCOMPARE(property.state(), State::NoValue);

        // A value read from the device changes neither the state nor a write.
        property.setValue(5);
        property.setValue(5);
        QCOMPARE(valueSpy.count(), 1);
        QCOMPARE(property.state(), State::NoValue);

        property.update(7);
        QCoreApplication::processEvents();
        QCOMPARE(property.state(), State::InProgress);
        property.setValue(6);
        QCOMPARE(property.value(), std::optional(6));
        QCOMPARE(property.state(), State::InProgress);
        QCOMPARE(valueSpy.count(), 2);

        device.succeed(0);
        QCOMPARE(property.state(), State::Ready);
        QCOMPARE(property.value(), std::optional(7));
        QCOMPARE(valueSpy.count(), 3);
        QCOMPARE(states(stateSpy), (QList<State> { State::InProgress, State::Ready }));
    }

    void sameValueRules()
    {
        LogCapture log;
        ManualWriter device;
        Property property(QStringLiteral("Flag"), device.writer(), 0ms, &lcTestProperty());

        // Before any write the cached value does not count: it is written.
        property.setValue(1);
        property.update(1);
        property.update(1);
        QCOMPARE(propertyLines(log).count(QStringLiteral("Flag already updating with the same value")), 1);
        QCoreApplication::processEvents();
        QCOMPARE(device.values, QList<int> { 1 });

        // Equal to the value in flight, nothing pending: written again after a cancel.
        property.update(1);
        QCoreApplication::processEvents();
        QVERIFY(device.writes[0]->future().isCanceled());
        device.succeed(0);
        QCoreApplication::processEvents();
        QCOMPARE(device.values, (QList<int> { 1, 1 }));
        device.succeed(1);
        QCOMPARE(property.state(), State::Ready);

        // Ready with that value: nothing to write.
        property.update(1);
        QCoreApplication::processEvents();
        QCOMPARE(device.values.size(), 2);
        QCOMPARE(propertyLines(log).count(QStringLiteral("Flag already updated with the same value")), 1);
    }

    void newerRequestCancelsWriteInFlight()
    {
        LogCapture log;
        ManualWriter device;
        Property property(QStringLiteral("Image"), device.writer(), 0ms, &lcTestProperty());
        QSignalSpy stateSpy(&property, &FutureUtils::AsyncPropertyBase::stateChanged);
        property.setValue(1);
        property.update(2);
        QCoreApplication::processEvents();
        property.update(3);
        QCoreApplication::processEvents();
        QVERIFY(device.writes[0]->future().isCanceled());
        QCOMPARE(device.values, QList<int> { 2 });

        // The writer ends its (canceled) write on a worker thread.
        QThread *worker = QThread::create([&] { device.succeed(0); });
        worker->start();
        QVERIFY(worker->wait(5000));
        delete worker;
        QTRY_COMPARE(device.values, (QList<int> { 2, 3 }));
        QVERIFY(device.inMainThread);
        QCOMPARE(property.value(), std::nullopt);
        device.succeed(1);
        QCOMPARE(property.value(), std::optional(3));
        QCOMPARE(states(stateSpy), (QList<State> { State::InProgress, State::NoValue, State::InProgress, State::Ready }));

        const QStringList lines = propertyLines(log);
        const QRegularExpression cancelLine(QStringLiteral("^Image cancel active upd_(\\d+)$"));
        const qsizetype at = lines.indexOf(cancelLine);
        QVERIFY(at >= 0);
        const QString id = cancelLine.match(lines.at(at)).captured(1);
        QVERIFY(lines.contains(QStringLiteral("Image upd_%1 canceled").arg(id)));
    }

    void failedAndPartialWrites()
    {
        LogCapture log;
        ManualWriter device;
        Property property(QStringLiteral("Bindings"), device.writer(), 0ms, &lcTestProperty());
        QSignalSpy valueSpy(&property, &FutureUtils::AsyncPropertyBase::valueChanged);
        property.update(10);
        QCoreApplication::processEvents();
        device.writes[0]->addResult(std::true_type {});
        device.writes[0]->finish();
        QCOMPARE(property.value(), std::optional(10));

        property.update(20);
        QCoreApplication::processEvents();
        device.writes[1]->setException(Property::PartialWriteException(15));
        device.writes[1]->finish();
        QCOMPARE(property.value(), std::optional(15));
        QCOMPARE(property.state(), State::Ready);

        valueSpy.clear();
        property.update(30);
        QCoreApplication::processEvents();
        device.writes[2]->setException(WriteFailed());
        device.writes[2]->finish();
        QCOMPARE(property.value(), std::nullopt);
        QCOMPARE(property.state(), State::NoValue);
        QCOMPARE(valueSpy.count(), 1);

        const QStringList lines = propertyLines(log);
        QVERIFY(lines.indexOf(QRegularExpression(QStringLiteral(
                        "^Bindings upd_\\d+ finished\\. Not all values were written$")))
                >= 0);
        QVERIFY(lines.indexOf(QRegularExpression(QStringLiteral("^Bindings upd_\\d+ failed:device said no$"))) >= 0);

        // Once failed, the same value is written again.
        property.update(30);
        QCoreApplication::processEvents();
        QCOMPARE(device.values, (QList<int> { 10, 20, 30, 30 }));
    }

    void readyWriteFinishesInsideTheStep()
    {
        Property property(QStringLiteral("Enabled"), [](const int &) { return FutureUtils::makeCompletionFuture(); },
                          0ms, &lcTestProperty());
        QSignalSpy stateSpy(&property, &FutureUtils::AsyncPropertyBase::stateChanged);
        LogCapture log;
        property.update(1);
        QCoreApplication::sendPostedEvents(&property, QEvent::MetaCall);
        QCOMPARE(states(stateSpy), (QList<State> { State::InProgress, State::Ready }));
        QCOMPARE(property.value(), std::optional(1));
    }

    void destroyedWithWriteInFlight()
    {
        LogCapture log;
        ManualWriter device;
        auto property = std::make_unique<Property>(QStringLiteral("Numpad"), device.writer(), 0ms, &lcTestProperty());
        property->update(4);
        QCoreApplication::processEvents();
        log.clear();
        property.reset();
        QCOMPARE(propertyLines(log), (QStringList { "Numpad is about to be destroyed...",
                                                    "Numpad canceled due to context removal", "Numpad destroyed" }));
        // The write runs on unobserved.
        device.succeed(0);
        QCoreApplication::processEvents();
        QCOMPARE(propertyLines(log).size(), 3);
    }

    // Before a clean-up: what waits goes at once, past the debounce, and so
    // does a value asked for meanwhile; the write under way is let end, not
    // canceled. The flush ends once nothing waits or is being written,
    // whatever the last write's outcome, and the debounce is back after it.
    void flushWritesWhatWaitsAndLetsTheWriteUnderWayEnd()
    {
        LogCapture log;
        ManualWriter device;
        Property property(QStringLiteral("MediaDockConfig"), device.writer(), 500ms, &lcTestProperty());
        QVERIFY(property.flush().isFinished());
        property.update(1);
        const QFuture<std::true_type> flushed = property.flush();
        QCOMPARE(device.values, QList<int> { 1 });
        QVERIFY(property.isWriting());
        property.update(2);
        QCoreApplication::processEvents();
        QVERIFY(!device.writes[0]->future().isCanceled());
        QCOMPARE(device.values, QList<int> { 1 });
        device.succeed(0);
        QCoreApplication::processEvents();
        QCOMPARE(device.values, (QList<int> { 1, 2 }));
        QVERIFY(!flushed.isFinished());
        device.writes[1]->setException(WriteFailed());
        device.writes[1]->finish();
        QCoreApplication::processEvents();
        QVERIFY(flushed.isFinished());
        QVERIFY(!property.isWriting());
        const QStringList lines = propertyLines(log);
        QVERIFY(lines.indexOf(QRegularExpression(QStringLiteral("^MediaDockConfig let active upd_\\d+ end$"))) >= 0);
        QCOMPARE(lines.count(QStringLiteral("MediaDockConfig restart timer")), 1);

        property.update(3);
        QCoreApplication::processEvents();
        QCOMPARE(device.values.size(), 2);
    }

    // A property that goes while a flush waits ends the flush: nothing is
    // left to wait for.
    void flushEndsWithTheProperty()
    {
        ManualWriter device;
        auto property = std::make_unique<Property>(QStringLiteral("Macros"), device.writer(), 0ms, &lcTestProperty());
        property->update(1);
        const QFuture<std::true_type> flushed = property->flush();
        QCOMPARE(device.values, QList<int> { 1 });
        QVERIFY(!flushed.isFinished());
        property.reset();
        QVERIFY(flushed.isFinished());
    }

    void idsSharedPerValueType()
    {
        LogCapture log;
        const auto ready = [](const int &) { return FutureUtils::makeCompletionFuture(); };
        Property first(QStringLiteral("A"), ready, 0ms, &lcTestProperty());
        Property second(QStringLiteral("B"), ready, 0ms, &lcTestProperty());
        for (int value : { 1, 2 }) {
            first.update(value);
            second.update(value);
            QCoreApplication::processEvents();
        }
        QStringList ids;
        const QRegularExpression start(QStringLiteral("^[AB] start upd_(\\d+)$"));
        for (const QString &line : propertyLines(log)) {
            const QRegularExpressionMatch match = start.match(line);
            if (match.hasMatch())
                ids.append(match.captured(1));
        }
        QCOMPARE(ids.size(), 4);
        ids.removeDuplicates();
        QCOMPARE(ids.size(), 4);
    }
};

QTEST_GUILESS_MAIN(TestAsyncProperty)

#include "tst_asyncproperty.moc"
