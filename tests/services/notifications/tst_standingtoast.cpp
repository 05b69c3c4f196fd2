// The warning that stands while changes cannot be written: said once for
// each run of failures, taken back and followed by a note once they are
// written, whether or not the user closed it, and said in the language of
// the moment while it is shown.

#include "services/notifications/StandingToast.h"
#include "services/notifications/ToastNotificationsManager.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTest>

using namespace ToastNotifications;

namespace {

struct Bench
{
    Bench()
        : standing(manager, [this] { return language + u" lost"_qs; }, [this] { return language + u" kept"_qs; })
    {
    }
    // Every live toast, newest first, as "<type> <message>".
    QStringList shown() const
    {
        QStringList result;
        for (int row = 0; row < manager->toastsCount(); ++row) {
            const Toast toast = manager->toast(row);
            const char *type = toast.type == ToastType::Warning ? "warning" : toast.type == ToastType::Success ? "success" : "other";
            result.append(QString::fromLatin1(type) + u' ' + toast.message
                          + (toast.expiration == ExpirationPolicy::Never ? u" (stays)"_qs : QString()));
        }
        return result;
    }

    std::shared_ptr<ToastNotificationsManager> manager = std::make_shared<ToastNotificationsManager>();
    QString language = QStringLiteral("en");
    StandingToast standing;
};

void changeLanguage(Bench &bench, const QString &language)
{
    bench.language = language;
    // What loading a catalogue sends.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
}

} // namespace

class TestStandingToast : public QObject
{
    Q_OBJECT

private slots:
    void saidOnceForEachRunOfFailures()
    {
        Bench bench;
        // Written before anything failed: nothing to say.
        bench.standing.end();
        QVERIFY(bench.shown().isEmpty());
        bench.standing.begin();
        bench.standing.begin();
        QCOMPARE(bench.shown(), QStringList {"warning en lost (stays)"});
        bench.standing.end();
        QCOMPARE(bench.shown(), QStringList {"success en kept"});
        bench.standing.end();
        QCOMPARE(bench.shown(), QStringList {"success en kept"});
        // A later run of failures: the note of the last one is old news.
        bench.standing.begin();
        QCOMPARE(bench.shown(), QStringList {"warning en lost (stays)"});
        bench.standing.end();
        QCOMPARE(bench.shown(), QStringList {"success en kept"});
    }

    void closedWarningStillFollowedByTheNote()
    {
        Bench bench;
        bench.standing.begin();
        const ToastId warning = bench.manager->toastId(0);
        bench.manager->removeToast(warning);
        // Nothing of it is said anew.
        changeLanguage(bench, QStringLiteral("fr"));
        QVERIFY(bench.shown().isEmpty());
        bench.standing.end();
        QCOMPARE(bench.shown(), QStringList {"success fr kept"});
    }

    void followsTheLanguageWhileShown()
    {
        Bench bench;
        bench.manager->addToast(ToastBuilder().info().noExpiration().build(QStringLiteral("other")));
        bench.standing.begin();
        const ToastId warning = bench.manager->toastId(0);
        changeLanguage(bench, QStringLiteral("de"));
        QCOMPARE(bench.shown(), (QStringList {"warning de lost (stays)", "other other (stays)"}));
        // The same toast, at its row.
        QCOMPARE(bench.manager->toastId(0), warning);
        bench.standing.end();
        changeLanguage(bench, QStringLiteral("fr"));
        QCOMPARE(bench.shown(), (QStringList {"success fr kept", "other other (stays)"}));
    }
};

QTEST_GUILESS_MAIN(TestStandingToast)
#include "tst_standingtoast.moc"
