// The banner model on a cache the test fills: stepping round the list both
// ways, each banner's own display time, resets (silent when nothing
// changes), the languages it takes its banners from, holding and resuming
// the switching (also twice in a row), display times under 1 ms, and a link
// no browser takes, told by a toast.

#include "BannerTestSupport.h"
#include "common/LogCapture.h"
#include "services/notifications/ToastNotificationsManager.h"
#include "translations/Translator.h"
#include "ui/banner/BannerModel.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <climits>
#include <memory>

using namespace BannerTest;
using Ui::Banner::BannerModel;

namespace {

struct Bench
{
    explicit Bench(const QString &language = QStringLiteral("en"))
        : translator(std::make_shared<Translator::Translator>([] { return QStringLiteral("en"); }))
    {
        translator->setLanguage(language);
        auto fake = std::make_unique<FakeBannerDataCache>();
        cache = fake.get();
        model = std::make_unique<BannerModel>(translator, std::move(fake));
    }

    QUrl shown() const { return model->imageSource(); }
    // The milliseconds the last "Suspend switching" line kept.
    int keptMs() const
    {
        const QStringList lines = log.messages().filter(QStringLiteral("Suspend switching. Remaining"));
        if (lines.isEmpty())
            return -1;
        return QRegularExpression(QStringLiteral("Remaining (\\d+) ms")).match(lines.last()).captured(1).toInt();
    }

    LogCapture log {QStringList {QStringLiteral("ui.banner_model")}, true};
    std::shared_ptr<Translator::Translator> translator;
    FakeBannerDataCache *cache = nullptr;
    std::unique_ptr<BannerModel> model;
};

const BannerImageList three {record(QStringLiteral("a")), record(QStringLiteral("b")), record(QStringLiteral("c"))};

} // namespace

class TestBannerModel : public QObject
{
    Q_OBJECT

private slots:
    void stepsRoundBothWays();
    void eachBannerHasItsOwnTime();
    void resets();
    void languages();
    void suspendAndResume();
    void oneBannerOnlyFlipsTheFlag();
    void displayTimesBelowOneMs();
    void linkNoBrowserTakesIsTold_data();
    void linkNoBrowserTakesIsTold();
};

void TestBannerModel::stepsRoundBothWays()
{
    Bench bench;
    bench.cache->set(QStringLiteral("en"), three);
    QCOMPARE(bench.shown(), three[0].imageSource);
    QVERIFY(bench.model->previousAvailable() && bench.model->nextAvailable());
    QSignalSpy images(bench.model.get(), &BannerModel::imageSourceChanged);
    QSignalSpy links(bench.model.get(), &BannerModel::targetUrlChanged);
    QSignalSpy available(bench.model.get(), &BannerModel::nextAvailableChanged);
    QList<QUrl> seen;
    for (int i = 0; i < 3; ++i) {
        bench.model->next();
        seen.append(bench.shown());
    }
    QCOMPARE(seen, (QList<QUrl> {three[1].imageSource, three[2].imageSource, three[0].imageSource}));
    bench.model->previous();
    QCOMPARE(bench.shown(), three[2].imageSource);
    bench.model->previous();
    QCOMPARE(bench.shown(), three[1].imageSource);
    QCOMPARE(images.size(), 5);
    QCOMPARE(links.size(), 0); // one link for all three
    QCOMPARE(available.size(), 0);
}

void TestBannerModel::eachBannerHasItsOwnTime()
{
    Bench bench;
    const BannerImageList records {record(QStringLiteral("quick"), 20), record(QStringLiteral("long"), 50000000),
                                   record(QStringLiteral("third"), 20)};
    bench.cache->set(QStringLiteral("en"), records);
    QSignalSpy images(bench.model.get(), &BannerModel::imageSourceChanged);
    QVERIFY(images.wait(10000));
    QCOMPARE(bench.shown(), records[1].imageSource);
    // The second banner counts down its own time, not the first one's.
    bench.model->suspend();
    QVERIFY2(bench.keptMs() > 40000000, qPrintable(QString::number(bench.keptMs())));
    // A step while held gives the new banner its whole time on resume.
    bench.model->next();
    QCOMPARE(bench.shown(), records[2].imageSource);
    bench.model->resume();
    QVERIFY(bench.log.messages().contains(QStringLiteral("Resume switching")));
    QVERIFY(images.wait(10000));
    QCOMPARE(bench.shown(), records[0].imageSource);
    // A step by hand while running starts the new banner's own time.
    bench.model->next();
    bench.model->suspend();
    QVERIFY(bench.keptMs() > 40000000);
}

void TestBannerModel::resets()
{
    Bench bench;
    bench.cache->set(QStringLiteral("en"), three);
    bench.model->next();
    bench.model->suspend();
    const int kept = bench.keptMs();
    bench.model->resume();
    bench.log.clear();
    QSignalSpy images(bench.model.get(), &BannerModel::imageSourceChanged);
    QSignalSpy available(bench.model.get(), &BannerModel::previousAvailableChanged);

    // The same banners: nothing logged or emitted, the second one stays,
    // its countdown runs on.
    bench.cache->set(QStringLiteral("en"), three);
    QCOMPARE(bench.log.messages(), QStringList());
    QCOMPARE(bench.shown(), three[1].imageSource);
    bench.model->suspend();
    QVERIFY(bench.keptMs() <= kept);
    bench.model->resume();

    // Others, the first one the same: back to it, one signal for it.
    BannerImageList other = three;
    other[2].displayTimeMs = 5;
    bench.cache->set(QStringLiteral("en"), other);
    QCOMPARE(bench.shown(), other[0].imageSource);
    QCOMPARE(images.size(), 1);
    QVERIFY(bench.log.messages().contains(QStringLiteral("Reset model with \"en\" data")));
    // The first one as before, the count from 3 to 2: no signal.
    bench.cache->set(QStringLiteral("en"), other.mid(0, 2));
    QCOMPARE(images.size(), 1);
    QCOMPARE(available.size(), 0);
    // Down to one banner, then none: no arrows, nothing shown.
    bench.cache->set(QStringLiteral("en"), other.mid(1, 1));
    QCOMPARE(images.size(), 2);
    QCOMPARE(available.size(), 1);
    QVERIFY(!bench.model->nextAvailable());
    const LogCapture warnings("ui.banner_model");
    bench.model->next(); // a view's call with no other banner: refused, nothing changes
    bench.model->previous();
    QCOMPARE(warnings.messages(QtWarningMsg).size(), 2);
    QCOMPARE(bench.shown(), other[1].imageSource);
}

void TestBannerModel::languages()
{
    Bench bench(QStringLiteral("fr"));
    // Nothing held: the built-in banners of the language.
    QCOMPARE(bench.model->imageSource(), Ui::Banner::BannerDataCache::builtInData(QStringLiteral("fr"))[0].imageSource);
    QVERIFY(bench.log.messages().contains(QStringLiteral("Reset model with \"fr\" fallback data")));
    // No French banners: the English ones.
    bench.cache->set(QStringLiteral("en"), {record(QStringLiteral("english"))});
    QCOMPARE(bench.shown(), record(QStringLiteral("english")).imageSource);
    QVERIFY(bench.log.messages().contains(QStringLiteral("Reset model with default language data")));
    bench.cache->set(QStringLiteral("fr"), {record(QStringLiteral("francais"))});
    QCOMPARE(bench.shown(), record(QStringLiteral("francais")).imageSource);
    QVERIFY(bench.log.messages().contains(QStringLiteral("Reset model with \"fr\" data")));
    // A change of language resets as a change of the cache does.
    QSignalSpy images(bench.model.get(), &BannerModel::imageSourceChanged);
    bench.translator->setLanguage(QStringLiteral("en"));
    QVERIFY(images.wait(10000));
    QCOMPARE(bench.shown(), record(QStringLiteral("english")).imageSource);
    QVERIFY(bench.log.messages().contains(QStringLiteral("Reset model with \"en\" data")));
}

void TestBannerModel::suspendAndResume()
{
    Bench bench;
    bench.cache->set(QStringLiteral("en"), three);
    bench.model->suspend();
    QVERIFY(bench.model->isSuspended());
    const int kept = bench.keptMs();
    QVERIFY2(kept > 0 && kept <= 86400000, qPrintable(bench.log.lines().join(QLatin1Char('|'))));
    // The next view's hover, its predecessor gone while hovered: the time
    // left is kept, nothing else happens.
    bench.log.clear();
    bench.model->suspend();
    QCOMPARE(bench.log.messages(), QStringList());
    bench.model->resume();
    QVERIFY(!bench.model->isSuspended());
    QCOMPARE(bench.log.messages(), QStringList({"Resume switching"}));
    bench.model->resume();
    QCOMPARE(bench.log.messages().size(), 1);
    bench.model->suspend();
    QVERIFY(bench.keptMs() <= kept);
}

void TestBannerModel::oneBannerOnlyFlipsTheFlag()
{
    Bench bench;
    bench.cache->set(QStringLiteral("en"), {record(QStringLiteral("only"), 1)});
    QVERIFY(!bench.model->previousAvailable() && !bench.model->nextAvailable());
    bench.log.clear();
    bench.model->suspend();
    QVERIFY(bench.model->isSuspended());
    bench.model->resume();
    QVERIFY(!bench.model->isSuspended());
    QCOMPARE(bench.log.messages(), QStringList());
    // Held, the list grows: the first banner shows, switching waits for
    // resume() and then runs.
    bench.model->suspend();
    bench.cache->set(QStringLiteral("en"), {record(QStringLiteral("only"), 1), record(QStringLiteral("more"), 1)});
    QSignalSpy images(bench.model.get(), &BannerModel::imageSourceChanged);
    bench.model->resume();
    QVERIFY(images.wait(10000));
}

void TestBannerModel::displayTimesBelowOneMs()
{
    Bench bench;
    const BannerImageList records {record(QStringLiteral("zero"), 0), record(QStringLiteral("negative"), -5),
                                   record(QStringLiteral("huge"), qint64(INT_MAX) * 4)};
    bench.cache->set(QStringLiteral("en"), records);
    QSignalSpy images(bench.model.get(), &BannerModel::imageSourceChanged);
    QVERIFY(QTest::qWaitFor([&] { return images.size() >= 2; }, 10000));
    QCOMPARE(bench.shown(), records[2].imageSource);
    // Beyond what a timer counts: as long as it can.
    bench.model->suspend();
    QVERIFY(bench.keptMs() > INT_MAX / 2);
}


void TestBannerModel::linkNoBrowserTakesIsTold_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<QString>("told");
    QTest::newRow("taken") << "https://x.example/news" << true << QStringList{"https://x.example/news"} << QString();
    QTest::newRow("no browser") << "https://x.example/news" << false << QStringList{"https://x.example/news"}
                                << "No browser could be started to open https://x.example/news.";
    QTest::newRow("no link") << QString() << false << QStringList() << QString();
}

void TestBannerModel::linkNoBrowserTakesIsTold()
{
    QFETCH(QString, link);
    QFETCH(bool, taken);
    QFETCH(QStringList, opened);
    QFETCH(QString, told);
    Bench bench;
    const auto toasts = std::make_shared<ToastNotifications::ToastNotificationsManager>();
    bench.model->setToasts(toasts);
    QStringList asked;
    bench.model->setUrlOpener([&](const QUrl &url) {
        asked.append(url.toString());
        return taken;
    });
    bench.cache->set(QStringLiteral("en"), {record(QStringLiteral("a"), 86400000, link)});
    bench.model->openTarget();
    QCOMPARE(asked, opened);
    QCOMPARE(toasts->toastsCount(), told.isEmpty() ? 0 : 1);
    if (!told.isEmpty()) {
        QCOMPARE(toasts->toast(0).message, told);
        QCOMPARE(toasts->toast(0).type, ToastNotifications::ToastType::Error);
    }
}

QTEST_GUILESS_MAIN(TestBannerModel)
#include "tst_bannermodel.moc"
