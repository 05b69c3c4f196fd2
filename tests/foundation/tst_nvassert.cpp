#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

#include "common/LogCapture.h"

#include <QProcess>
#include <QTest>

NV_LOGGING_CATEGORY(lcTest, "test.nvassert")

class TestNvAssert : public QObject
{
    Q_OBJECT
private slots:
    void passingAssertDoesNothing()
    {
        LogCapture log;
        int evaluated = 0;
        NV_ASSERT(++evaluated == 1, "arithmetic");
        // The condition is evaluated once, nothing is logged, and the code after it runs.
        QCOMPARE(evaluated, 1);
        QVERIFY(log.messages().isEmpty());
    }

    void failingAssertLogsFatalAndEnds()
    {
        // Run ourselves in a child that trips the assertion.
        QProcess child;
        child.setProgram(QCoreApplication::applicationFilePath());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("NV_ASSERT_CHILD"), QStringLiteral("1"));
        child.setProcessEnvironment(env);
        child.start();
        QVERIFY(child.waitForFinished(10000));
        QVERIFY(child.exitStatus() == QProcess::CrashExit || child.exitCode() != 0);
        const QString err = QString::fromUtf8(child.readAllStandardError());
        QVERIFY2(err.contains(QStringLiteral("NV_ASSERT value == 2 failed: the message")), qPrintable(err));
    }
};

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsSet("NV_ASSERT_CHILD")) {
        const int value = argc; // 1
        NV_ASSERT(value == 2, QStringLiteral("the message"));
        return 0;
    }
    QCoreApplication app(argc, argv);
    TestNvAssert test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_nvassert.moc"
