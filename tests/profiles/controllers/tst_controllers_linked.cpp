#include "profiles/controllers/common/ControllersFixture.h"

#include "common/LogCapture.h"
#include "platform/fake/FakeForegroundWindows.h"
#include "profiles/controllers/LinkedProfilesActivationController.h"
#include "services/system/ForegroundAppWatcher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace Profiles;
using ControllersTest::Collection;

namespace {

// Brings applications to the front through the real watcher over fake windows.
struct Front
{
    Front() = default;

    // The next window, of a new process running `path`; empty: unreadable.
    Platform::IForegroundWindowSource::WindowId prepare(const QString &path)
    {
        ++next;
        windows->addWindow(next, quint32(next));
        if (path.isEmpty())
            processes->addFailure(quint32(next), Platform::ProcessPath::Error::QueryFailed, 5);
        else
            processes->addProcess(quint32(next), path);
        return next;
    }
    void bring(const QString &path) { windows->activate(prepare(path)); }

    std::shared_ptr<Platform::FakeForegroundWindowSource> windows = std::make_shared<Platform::FakeForegroundWindowSource>();
    std::shared_ptr<Platform::FakeProcessInfo> processes = std::make_shared<Platform::FakeProcessInfo>();
    SystemForegroundAppWatcher watcher{windows, processes};
    Platform::IForegroundWindowSource::WindowId next = 0;
};

} // namespace

class TestLinkedProfilesActivation : public QObject
{
    Q_OBJECT

    static Global::ProfileId linked(Collection &c, const QString &name, const QString &path)
    {
        const Global::ProfileId id = c.create(name);
        c.profile(id)->setLinkedAppPath(QUrl::fromLocalFile(path));
        return id;
    }

private slots:
    void followsTheFront()
    {
        Collection c;
        const Global::ProfileId start = c.create(u"Start"_qs);
        const Global::ProfileId la = linked(c, u"LA"_qs, u"/opt/a/app"_qs);
        const Global::ProfileId lb = linked(c, u"LB"_qs, u"/opt/b/app"_qs);
        c.manager->activate(start);
        Front front;
        LinkedProfilesActivationController controller(c.manager, &front.watcher);

        // Unlinked while nothing linked is in force: nothing happens.
        front.bring(u"/usr/bin/editor"_qs);
        QCOMPARE(c.manager->activeProfileId(), start);
        front.bring(u"/opt/a/app"_qs);
        QCOMPARE(c.manager->activeProfileId(), la);
        // Straight on to another linked one keeps the profile from before.
        front.bring(u"/opt/b/app"_qs);
        QCOMPARE(c.manager->activeProfileId(), lb);
        front.bring(u"/usr/bin/editor"_qs);
        QCOMPARE(c.manager->activeProfileId(), start);
        // Letter case counts.
        front.bring(u"/OPT/A/APP"_qs);
        QCOMPARE(c.manager->activeProfileId(), start);
    }

    void manualSwitchWhileLinked()
    {
        Collection c;
        const Global::ProfileId before = c.first();
        const Global::ProfileId la = linked(c, u"LA"_qs, u"/opt/a/app"_qs);
        const Global::ProfileId manual = c.create(u"M"_qs);
        Front front;
        LinkedProfilesActivationController controller(c.manager, &front.watcher);
        front.bring(u"/opt/a/app"_qs);
        QCOMPARE(c.manager->activeProfileId(), la);
        c.manager->activate(manual);
        // Another instance of the linked application: the user's choice stays.
        front.bring(u"/opt/a/app"_qs);
        QCOMPARE(c.manager->activeProfileId(), manual);
        front.bring(u"/usr/bin/editor"_qs);
        QCOMPARE(c.manager->activeProfileId(), before);
    }

    void linkedAppInFrontAtStart()
    {
        Collection c;
        const Global::ProfileId before = c.first();
        const Global::ProfileId la = linked(c, u"LA"_qs, u"/opt/a/app"_qs);
        Front front;
        front.windows->setForegroundSilently(front.prepare(u"/opt/a/app"_qs));
        LinkedProfilesActivationController controller(c.manager, &front.watcher);
        QVERIFY(front.watcher.isStarted());
        QCOMPARE(c.manager->activeProfileId(), la);
        // An unreadable path matches nothing and restores.
        front.bring(QString());
        QCOMPARE(c.manager->activeProfileId(), before);
    }

    // A link made through a symbolic link (or a folder that is one) matches
    // the resolved path the system reports; the link's own text still does.
    void linkThroughASymbolicLink()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString target = dir.filePath(u"real/app"_qs);
        QVERIFY(QDir().mkpath(dir.filePath(u"real"_qs)));
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(QFile::link(target, dir.filePath(u"app-link"_qs)));
        QVERIFY(QFile::link(dir.filePath(u"real"_qs), dir.filePath(u"folder-link"_qs)));
        const QString resolved = QFileInfo(target).canonicalFilePath();

        Collection c;
        const Global::ProfileId before = c.first();
        const Global::ProfileId viaFile = linked(c, u"File"_qs, dir.filePath(u"app-link"_qs));
        Front front;
        LinkedProfilesActivationController controller(c.manager, &front.watcher);
        front.bring(resolved);
        QCOMPARE(c.manager->activeProfileId(), viaFile);
        front.bring(u"/usr/bin/editor"_qs);
        QCOMPARE(c.manager->activeProfileId(), before);
        front.bring(dir.filePath(u"app-link"_qs));
        QCOMPARE(c.manager->activeProfileId(), viaFile);
        front.bring(u"/usr/bin/editor"_qs);

        c.profile(viaFile)->setLinkedAppPath(QUrl::fromLocalFile(dir.filePath(u"folder-link/app"_qs)));
        front.bring(resolved);
        QCOMPARE(c.manager->activeProfileId(), viaFile);
        front.bring(u"/usr/bin/editor"_qs);
        // A link to a file that is gone matches nothing, an unreadable path neither.
        QVERIFY(QFile::remove(target));
        front.bring(resolved);
        QCOMPARE(c.manager->activeProfileId(), before);
        front.bring(QString());
        QCOMPARE(c.manager->activeProfileId(), before);
    }

    // Nothing in front, or a window of no known process, is an unlinked
    // application: the profile from before comes back once, however often
    // the front stays so; a second window of the linked one keeps it.
    void frontOfNoKnownApplication()
    {
        Collection c;
        const Global::ProfileId before = c.first();
        const Global::ProfileId la = linked(c, u"LA"_qs, u"/opt/a/app"_qs);
        Front front;
        LinkedProfilesActivationController controller(c.manager, &front.watcher);
        QSignalSpy switches(c.manager.get(), &ProfilesManager::activeIdChanged);
        const auto linkedInFront = [&] {
            front.bring(u"/opt/a/app"_qs);
            QCOMPARE(c.manager->activeProfileId(), la);
        };
        const Platform::IForegroundWindowSource::WindowId unknown = 1000;
        front.windows->addWindow(unknown, 0);

        linkedInFront();
        front.windows->activate(0);
        QCOMPARE(c.manager->activeProfileId(), before);
        front.windows->activate(unknown);
        front.windows->activate(0);
        QCOMPARE(switches.count(), 2);

        linkedInFront();
        // A second window of the same process.
        front.windows->addWindow(front.next + 1, quint32(front.next));
        front.windows->activate(front.next + 1);
        QCOMPARE(switches.count(), 3);
        front.windows->activate(unknown);
        QCOMPARE(c.manager->activeProfileId(), before);
        QCOMPARE(switches.count(), 4);
    }

    // A profile linked to a script is one of the programs the script
    // started, the script nearest to the program first; a profile linked to
    // the program itself comes before any script's.
    void launcherScripts()
    {
        Collection c;
        const Global::ProfileId before = c.first();
        const Global::ProfileId menu = linked(c, u"Menu"_qs, u"/games/menu.sh"_qs);
        const Global::ProfileId run = linked(c, u"Run"_qs, u"/games/a/run.sh"_qs);
        Front front;
        LinkedProfilesActivationController controller(c.manager, &front.watcher);
        const QString game = u"/games/a/game.bin"_qs;
        controller.onForegroundAppPathChanged(game, {u"/games/a/run.sh"_qs, u"/games/menu.sh"_qs});
        QCOMPARE(c.manager->activeProfileId(), run);
        controller.onForegroundAppPathChanged(u"/games/b/game.bin"_qs, {u"/games/menu.sh"_qs});
        QCOMPARE(c.manager->activeProfileId(), menu);
        controller.onForegroundAppPathChanged(u"/usr/bin/editor"_qs, {u"/etc/X11/Xsession"_qs});
        QCOMPARE(c.manager->activeProfileId(), before);
        // An unreadable program started by a linked script is still its.
        controller.onForegroundAppPathChanged(QString(), {u"/games/a/run.sh"_qs});
        QCOMPARE(c.manager->activeProfileId(), run);

        const Global::ProfileId own = linked(c, u"Own"_qs, game);
        controller.onForegroundAppPathChanged(game, {u"/games/a/run.sh"_qs, u"/games/menu.sh"_qs});
        QCOMPARE(c.manager->activeProfileId(), own);
        controller.onForegroundAppPathChanged(u"/usr/bin/editor"_qs, {});
        QCOMPARE(c.manager->activeProfileId(), before);
    }

    void twoProfilesOfOneApplication()
    {
        Collection c;
        const Global::ProfileId one = linked(c, u"One"_qs, u"/opt/a/app"_qs);
        const Global::ProfileId two = linked(c, u"Two"_qs, u"/opt/a/app"_qs);
        Global::ProfileId expected;
        for (const ProfilePtr &p : c.manager->profiles()) {
            if (p->id() == one || p->id() == two) {
                expected = p->id();
                break;
            }
        }
        Front front;
        LinkedProfilesActivationController controller(c.manager, &front.watcher);
        front.bring(u"/opt/a/app"_qs);
        QCOMPARE(c.manager->activeProfileId(), expected);
    }

    void removedPreviousProfileFallsBackToTheDefault()
    {
        Collection c;
        const Global::ProfileId fallback = c.first();
        const Global::ProfileId previous = c.create(u"Previous"_qs);
        const Global::ProfileId la = linked(c, u"LA"_qs, u"/opt/a/app"_qs);
        c.manager->activate(previous);
        Front front;
        LinkedProfilesActivationController controller(c.manager, &front.watcher);
        front.bring(u"/opt/a/app"_qs);
        QCOMPARE(c.manager->activeProfileId(), la);
        c.manager->remove(previous);

        LogCapture log("profile.activation_contoller");
        front.bring(u"/usr/bin/editor"_qs);
        QCOMPARE(c.manager->activeProfileId(), fallback);
        QCOMPARE(log.lines(), QStringList{u"profile.activation_contoller: Previous profile "_qs + previous.toString()
                                          + u" no longer exists, activating the default profile"_qs});
        // The fallback is now the profile to return to.
        front.bring(u"/opt/a/app"_qs);
        front.bring(u"/usr/bin/editor"_qs);
        QCOMPARE(c.manager->activeProfileId(), fallback);
    }
};

QTEST_GUILESS_MAIN(TestLinkedProfilesActivation)

#include "tst_controllers_linked.moc"
