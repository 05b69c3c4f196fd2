#include "common/StartUmask.h"
#include "platform/CommandLineControls.h"

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace Platform;

namespace {
// A stand-in client that writes its arguments, one a line, and its umask,
// and prints $FAKE_OUTPUT; it fails with $FAKE_EXIT.
QString writeClient(const QTemporaryDir &dir, const QString &name)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("#!/bin/sh\numask > \"$FAKE_UMASK\"\n"
               "printf '%s\\n' \"$@\" > \"$FAKE_ARGS\"\nprintf \"$FAKE_OUTPUT\"\nexit ${FAKE_EXIT:-0}\n");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

QStringList arguments(const QTemporaryDir &dir)
{
    QFile file(dir.filePath(QStringLiteral("args")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    lines.removeLast();
    file.remove();
    return lines;
}
} // namespace

class TestCommandLineControls : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { startUmask = TestSupport::startedUnderOwnersBit(); }

    void init()
    {
        QFile::remove(dir.filePath(QStringLiteral("umask")));
        qputenv("FAKE_UMASK", dir.filePath(QStringLiteral("umask")).toUtf8());
        qputenv("FAKE_ARGS", dir.filePath(QStringLiteral("args")).toUtf8());
        qputenv("FAKE_OUTPUT", "");
        qunsetenv("FAKE_EXIT");
    }

    void defaultOutput_data()
    {
        QTest::addColumn<bool>("wpctl");
        QTest::addColumn<QByteArray>("id");
        QTest::addColumn<QStringList>("passed");  // empty: not run, false
        QTest::newRow("pactl") << false << QByteArray("alsa_output.usb-1") << QStringList {"set-default-sink", "alsa_output.usb-1"};
        QTest::newRow("shell characters stay one argument")
            << false << QByteArray("a b;touch x $(id)`id`") << QStringList {"set-default-sink", "a b;touch x $(id)`id`"};
        QTest::newRow("no option from an id") << false << QByteArray("--help") << QStringList {};
        QTest::newRow("no control characters") << false << QByteArray("a\nb") << QStringList {};
        QTest::newRow("empty id") << false << QByteArray() << QStringList {};
        QTest::newRow("wpctl numeric id") << true << QByteArray("42") << QStringList {"set-default", "42"};
        QTest::newRow("wpctl takes no names") << true << QByteArray("alsa_output.usb-1") << QStringList {};
    }
    void defaultOutput()
    {
        QFETCH(bool, wpctl);
        QFETCH(QByteArray, id);
        QFETCH(QStringList, passed);
        using Client = CommandLineAudioOutputs::Client;
        CommandLineAudioOutputs outputs(wpctl ? Client::Wpctl : Client::Pactl, writeClient(dir, QStringLiteral("client")));
        QCOMPARE(outputs.setDefaultOutput(id), !passed.isEmpty());
        QCOMPARE(arguments(dir), passed);
    }

    void failingOrMissingClient()
    {
        qputenv("FAKE_EXIT", "1");
        CommandLineAudioOutputs failing(CommandLineAudioOutputs::Client::Pactl, writeClient(dir, QStringLiteral("c")));
        QVERIFY(!failing.setDefaultOutput("sink"));
        CommandLineAudioOutputs missing(CommandLineAudioOutputs::Client::Pactl, QString());
        QVERIFY(!missing.setDefaultOutput("sink"));
        RfkillRadioControl noRfkill {QString()};
        QVERIFY(!noRfkill.isAvailable());
        QVERIFY(!noRfkill.radiosOn());
    }

    void radioState_data()
    {
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<int>("on");  // -1: unreadable
        QTest::newRow("one radio on") << QByteArray("blocked\\nunblocked\\n") << 1;
        QTest::newRow("all blocked") << QByteArray("blocked\\nblocked\\n") << 0;
        QTest::newRow("no radios") << QByteArray("") << -1;
    }
    void radioState()
    {
        QFETCH(QByteArray, output);
        QFETCH(int, on);
        qputenv("FAKE_OUTPUT", output);
        RfkillRadioControl radios(writeClient(dir, QStringLiteral("rfkill")));
        const std::optional<bool> state = radios.radiosOn();
        QCOMPARE(state.has_value() ? int(*state) : -1, on);
        QCOMPARE(arguments(dir), (QStringList {"--noheadings", "--output", "SOFT"}));
    }

    void radioSwitch()
    {
        RfkillRadioControl radios(writeClient(dir, QStringLiteral("rfkill")));
        QVERIFY(radios.setRadiosOn(false));
        QCOMPARE(arguments(dir), (QStringList {"block", "all"}));
        QVERIFY(radios.setRadiosOn(true));
        QCOMPARE(arguments(dir), (QStringList {"unblock", "all"}));
    }

    // The sound server's client and rfkill, found on PATH as the program
    // finds them, get the user's own umask, not the one the program keeps
    // for its files.
    void clientsGetTheStartUmask_data()
    {
        QTest::addColumn<QString>("use");
        QTest::newRow("sound output") << "output";
        QTest::newRow("radios read") << "read";
        QTest::newRow("radios switched") << "switch";
    }
    void clientsGetTheStartUmask()
    {
        QFETCH(QString, use);
        writeClient(dir, QStringLiteral("pactl"));
        writeClient(dir, QStringLiteral("rfkill"));
        qputenv("FAKE_OUTPUT", "unblocked\\n");
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(dir.path()));
        const auto restore = qScopeGuard([&path] { qputenv("PATH", path); });
        if (use == QStringLiteral("output"))
            QVERIFY(createAudioOutputs()->setDefaultOutput("sink"));
        else if (use == QStringLiteral("read"))
            QCOMPARE(createRadioControl()->radiosOn(), std::optional<bool>(true));
        else
            QVERIFY(createRadioControl()->setRadiosOn(false));
        QCOMPARE(TestSupport::writtenUmask(dir.filePath(QStringLiteral("umask"))), TestSupport::umaskText(startUmask));
    }

private:
    QTemporaryDir dir;
    mode_t startUmask = 0;
};

QTEST_GUILESS_MAIN(TestCommandLineControls)
#include "tst_command_line_controls.moc"
