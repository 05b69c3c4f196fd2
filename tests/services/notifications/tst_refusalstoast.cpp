// The warning that devices did not take what was written to them: said once
// while any of them refuses, however often; its note only once the last of
// them takes its writes again; a device that goes meanwhile is let go
// without a note on its behalf.

#include "services/notifications/RefusalsToast.h"
#include "services/notifications/ToastNotificationsManager.h"

#include <QTest>

using namespace ToastNotifications;

namespace {

struct Bench
{
    // Every live toast, newest first, as "<type> <message>".
    QStringList shown() const
    {
        QStringList result;
        for (int row = 0; row < manager->toastsCount(); ++row) {
            const Toast toast = manager->toast(row);
            result.append(QString::fromLatin1(toast.type == ToastType::Warning ? "warning " : "success ") + toast.message);
        }
        return result;
    }

    std::shared_ptr<ToastNotificationsManager> manager = std::make_shared<ToastNotificationsManager>();
    RefusalsToast refusals {manager, [] { return u"refused"_qs; }, [] { return u"taken"_qs; }};
};

} // namespace

class TestRefusalsToast : public QObject
{
    Q_OBJECT

private slots:
    void saidOnceUntilTheLastTakesAgain()
    {
        Bench bench;
        QObject keyboard;
        QObject mouse;
        // Taken before anything was refused: nothing to say.
        bench.refusals.setRefusing(&keyboard, false);
        QVERIFY(bench.shown().isEmpty());

        bench.refusals.setRefusing(&keyboard, true);
        bench.refusals.setRefusing(&keyboard, true);
        bench.refusals.setRefusing(&mouse, true);
        QCOMPARE(bench.shown(), QStringList {"warning refused"});
        bench.refusals.setRefusing(&keyboard, false);
        QCOMPARE(bench.shown(), QStringList {"warning refused"});
        bench.refusals.setRefusing(&keyboard, true);
        QCOMPARE(bench.shown(), QStringList {"warning refused"});
        bench.refusals.setRefusing(&mouse, false);
        bench.refusals.setRefusing(&keyboard, false);
        QCOMPARE(bench.shown(), QStringList {"success taken"});

        // A later run is said anew.
        bench.refusals.setRefusing(&mouse, true);
        QCOMPARE(bench.shown(), QStringList {"warning refused"});
    }

    void goneWhileRefusingEndsNothing()
    {
        Bench bench;
        QObject keyboard;
        {
            QObject mouse;
            bench.refusals.setRefusing(&mouse, true);
            bench.refusals.setRefusing(&keyboard, true);
        }
        QCOMPARE(bench.shown(), QStringList {"warning refused"});
        // The keyboard was the last one refusing.
        bench.refusals.setRefusing(&keyboard, false);
        QCOMPARE(bench.shown(), QStringList {"success taken"});

        {
            QObject mouse;
            bench.refusals.setRefusing(&mouse, true);
        }
        QCOMPARE(bench.shown(), QStringList {"warning refused"});
        // One that was not refusing ends nothing.
        QObject other;
        bench.refusals.setRefusing(&other, false);
        QCOMPARE(bench.shown(), QStringList {"warning refused"});
    }
};

QTEST_GUILESS_MAIN(TestRefusalsToast)
#include "tst_refusalstoast.moc"
