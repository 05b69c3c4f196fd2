#include "protocol/wire/Exceptions.h"

#include <QFuture>
#include <QPromise>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>
#include <thread>
#include <typeinfo>

using Tandem::BaseException;
using ExceptionPtr = std::shared_ptr<const BaseException>;

struct ExceptionCase
{
    std::function<ExceptionPtr()> make;
    // Same class, one field changed; empty for classes without fields.
    std::function<ExceptionPtr()> makeOther;
};
Q_DECLARE_METATYPE(ExceptionCase)

namespace {

template <typename T, typename... Args>
std::function<ExceptionPtr()> factory(Args... args)
{
    return [=] { return std::make_shared<const T>(args...); };
}

// Sends exceptions across threads the way the request adapter's signal does.
class Relay : public QObject
{
    Q_OBJECT
signals:
    void failed(Tandem::BaseException error);
};

} // namespace

class TestExceptions : public QObject
{
    Q_OBJECT

private slots:
    void family_data()
    {
        using namespace Tandem;
        QTest::addColumn<ExceptionCase>("exceptionCase");
        QTest::addColumn<QByteArray>("message");
        auto row = [](const char *tag, ExceptionCase c, const char *message) {
            QTest::newRow(tag) << c << QByteArray(message);
        };
        row("FileCorrupted", {factory<FileCorrupted>(quint16(4660), quint16(22136)),
                              factory<FileCorrupted>(quint16(4660), quint16(1))},
            "FileCorrupted{expectedChecksum:4660,expectedChecksum:22136}");
        row("InvalidPacketSize", {factory<InvalidPacketSize>(), {}}, "InvalidPacketSize{}");
        row("InvalidStatusException", {factory<InvalidStatusException>(TD_Status_Busy),
                                       factory<InvalidStatusException>(TD_Status_Timeout)},
            "InvalidStatusException{Busy}");
        row("InvalidStatusException unnamed", {factory<InvalidStatusException>(TD_Status(200)), {}},
            "InvalidStatusException{TD_Status_Unknown_200}");
        row("InvalidTransport", {factory<InvalidTransport>(), {}}, "InvalidTransport{}");
        row("ListCorrupted", {factory<ListCorrupted>(10, 4), factory<ListCorrupted>(10, 5)},
            "ListCorrupted{expectedSize:10,actualSize:4}");
        row("OpenSessionAlreadyRequested", {factory<OpenSessionAlreadyRequested>(quint32(4000000000u)),
                                            factory<OpenSessionAlreadyRequested>(quint32(1))},
            "OpenSessionAlreadyRequested{id:4000000000}");
        row("ParsingFailed", {factory<ParsingFailed>(QStringLiteral("bad action 9")),
                              factory<ParsingFailed>(QStringLiteral("bad action 9 "))},
            "ParsingFailed{bad action 9}");
        row("RequestQueueIsFull", {factory<RequestQueueIsFull>(), {}}, "RequestQueueIsFull{}");
        row("RequestTimeout", {factory<RequestTimeout>(quint8(17), TD_FeatureId_Battery, TD_CommandId(1)),
                               factory<RequestTimeout>(quint8(17), TD_FeatureId_Battery, TD_CommandId(2))},
            "RequestTimeout{RequestID:17 Battery:GetStatus}");
        row("RequestTimeout unknown", {factory<RequestTimeout>(quint8(0), TD_FeatureId(99), TD_CommandId(5)), {}},
            "RequestTimeout{RequestID:0 TD_FeatureId_Unknown_99:UnknownFeature_99;UnknownCommand_5}");
        row("TooManyItems", {factory<TooManyItems>(12, 14), factory<TooManyItems>(13, 14)},
            "TooManyItems{expected:12,actual:14}");
        row("UnexpectedDataSize", {factory<UnexpectedDataSize>(-1, 2), factory<UnexpectedDataSize>(-1, 3)},
            "UnexpectedDataSize{expected:-1,actual:2}");
        row("UnexpectedItemCount", {factory<UnexpectedItemCount>(3, 4), factory<UnexpectedItemCount>(4, 4)},
            "UnexpectedItemCount{expected:3,actual:4}");
        row("InvalidBcdVersion", {factory<InvalidBcdVersion>(quint32(0x0102000A)),
                                  factory<InvalidBcdVersion>(quint32(0x0102000B))},
            "InvalidBcdVersion{version:0x0102000a}");
        row("SessionAlreadyOpenedRequested", {factory<SessionAlreadyOpenedRequested>(TD_SessionId(7)),
                                              factory<SessionAlreadyOpenedRequested>(TD_SessionId(8))},
            "SessionAlreadyOpenedRequested{id:7}");
    }

    void family()
    {
        QFETCH(ExceptionCase, exceptionCase);
        QFETCH(QByteArray, message);
        const ExceptionPtr original = exceptionCase.make();
        QCOMPARE(QByteArray(original->what()), message);

        // Equality: same class and fields; another instance built alike is equal.
        QVERIFY(original->isEqual(*original));
        QVERIFY(original->isEqual(*exceptionCase.make()));
        if (exceptionCase.makeOther)
            QVERIFY(!original->isEqual(*exceptionCase.makeOther()));
        QVERIFY(!original->isEqual(Tandem::InvalidTransport()) || typeid(*original) == typeid(Tandem::InvalidTransport));

        // clone() keeps class and message.
        const std::unique_ptr<QException> clone(original->clone());
        QCOMPARE(typeid(*clone), typeid(*original));
        QCOMPARE(QByteArray(clone->what()), message);
        QVERIFY(original->isEqual(*dynamic_cast<const BaseException *>(clone.get())));

        // raise() throws its own class.
        try {
            original->raise();
            QFAIL("raise() returned");
        } catch (const BaseException &e) {
            QCOMPARE(typeid(e), typeid(*original));
            QVERIFY(original->isEqual(e));
        }

        // Through a future, the class and fields survive.
        QPromise<int> promise;
        QFuture<int> future = promise.future();
        promise.start();
        promise.setException(*original);
        promise.finish();
        try {
            future.waitForFinished();
            QFAIL("no exception");
        } catch (const BaseException &e) {
            QCOMPARE(typeid(e), typeid(*original));
            QCOMPARE(QByteArray(e.what()), message);
            QVERIFY(original->isEqual(e));
        }

        // A copy of the base part keeps the message and nothing else.
        const BaseException base(*original);
        QCOMPARE(QByteArray(base.what()), message);
        QVERIFY(!base.isEqual(base));
        QVERIFY(!base.isEqual(*original));
    }

    void accessorsKeepFields()
    {
        const Tandem::RequestTimeout timeout(3, TD_FeatureId_DFU, 6);
        QCOMPARE(timeout.requestId(), quint8(3));
        QCOMPARE(timeout.featureId(), TD_FeatureId_DFU);
        QCOMPARE(timeout.commandId(), TD_CommandId(6));
        const Tandem::TooManyItems tooMany(12, 14);
        QCOMPARE(tooMany.expected(), 12);
        QCOMPARE(tooMany.actual(), 14);
        QCOMPARE(Tandem::FileCorrupted(1, 2).actualChecksum(), quint16(2));
        QCOMPARE(Tandem::InvalidStatusException(TD_Status_Busy).status(), TD_Status_Busy);
    }

    void nonLatin1ReasonBecomesQuestionMarks()
    {
        const QString reason = QStringLiteral("caf\u00e9 \u4e2d");
        const Tandem::ParsingFailed failed(reason);
        QCOMPARE(QByteArray(failed.what()), QByteArray("ParsingFailed{caf\xe9 ?}"));
        QCOMPARE(failed.reason(), reason);
    }

    void crossesThreadsAsBase()
    {
        Relay relay;
        QByteArray received;
        bool sliced = false;
        connect(&relay, &Relay::failed, this, [&](const Tandem::BaseException &error) {
            received = error.what();
            sliced = typeid(error) == typeid(Tandem::BaseException);
        });
        std::thread sender([&] { emit relay.failed(Tandem::TooManyItems(1, 2)); });
        sender.join();
        QTRY_COMPARE(received, QByteArray("TooManyItems{expected:1,actual:2}"));
        QVERIFY(sliced);
    }
};

QTEST_GUILESS_MAIN(TestExceptions)
#include "tst_exceptions.moc"
