// The tutorial model on scripted devices through the real devices list:
// queuing at start and on initialisation, paging, unplugs before, at and
// after the shown tutorial, completion and review with the stored text, the
// stored text's form and the texts it refuses; and the content: step counts,
// joined descriptions, pictures and the models that have a tutorial.

#include "common/LogCapture.h"
#include "foundation/Settings.h"
#include "translations/Translator.h"
#include "ui/core/CoreTestSupport.h"
#include "ui/tutorial/TutorialModel.h"

#include <QSignalSpy>
#include <QTest>

using Ui::Tutorial::TutorialModel;
using Ui::Tutorial::loadTutorialKeys;
using Ui::Tutorial::saveTutorialKeys;
using Key = TutorialModel::TutorialKey;
using Keys = QSet<Key>;

namespace {

const QString StoredKey = QStringLiteral("Tutorial/completedTutorials");

QString stored()
{
    return CommonUtils::readSetting(StoredKey).toString();
}

} // namespace

class TestTutorialModel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstStartShowsTheApplicationTutorial();
    void deviceQueuesItsTutorial();
    void deviceDuringTheApplicationTutorial();
    void devicesThatChangeNothing_data();
    void devicesThatChangeNothing();
    void unplug_data();
    void unplug();
    void skipAndFinishStoreEveryQueuedKey();
    void review();
    void storedForm_data();
    void storedForm();
    void badStoredTexts_data();
    void badStoredTexts();
    void nestedTextRefused();

    void content_data();
    void content();
    void joinedDescriptions();
    void deviceTable_data();
    void deviceTable();

private:
    // Where the system offers its own lighting control, unless told otherwise.
    std::unique_ptr<TutorialModel> makeModel(const QString &language = QStringLiteral("en"),
                                             bool dynamicLightingOffered = true);
    DeviceControllerPtr plug(const QString &model);

    std::unique_ptr<CoreTest::FakeDevices> m_devices;
    std::shared_ptr<Translator::Translator> m_translator;
    QList<std::shared_ptr<Fakes::FakeProtocol>> m_protocols;
};

void TestTutorialModel::init()
{
    CommonUtils::writeSetting("language", QVariant());
    CommonUtils::writeSetting(StoredKey, QVariant());
    m_devices = std::make_unique<CoreTest::FakeDevices>();
}

void TestTutorialModel::cleanup()
{
    m_protocols.clear();
    m_devices.reset();
    m_translator.reset();
    CommonUtils::writeSetting(StoredKey, QVariant());
    CommonUtils::writeSetting("language", QVariant());
}

std::unique_ptr<TutorialModel> TestTutorialModel::makeModel(const QString &language, bool dynamicLightingOffered)
{
    m_translator = std::make_shared<Translator::Translator>([language] { return language; });
    return std::make_unique<TutorialModel>(m_devices->sharedList(), m_translator, dynamicLightingOffered);
}

DeviceControllerPtr TestTutorialModel::plug(const QString &model)
{
    auto protocol = m_devices->make(CoreTest::manifest(model));
    m_protocols.append(protocol);
    return m_devices->plug(protocol);
}

void TestTutorialModel::firstStartShowsTheApplicationTutorial()
{
    plug("Kestrel"); // listed before the model: not looked at
    const auto model = makeModel();
    QVERIFY(model->tutorialAvailable());
    QVERIFY(!model->backAvailable());
    QVERIFY(model->nextAvailable());
    QCOMPARE(model->title(), QStringLiteral("Welcome to Norvane Tavrin!"));
    QCOMPARE(model->imageSource(), QUrl("qrc:/qt/qml/Nv/Tutorial/assets/en/app_1.webp"));
    for (int i = 0; i < 3; ++i)
        model->next();
    QVERIFY(!model->nextAvailable());
    QVERIFY(model->backAvailable());
    model->back();
    QCOMPARE(model->title(), QStringLiteral("Software Settings"));
}

void TestTutorialModel::deviceQueuesItsTutorial()
{
    CommonUtils::writeSetting(StoredKey, saveTutorialKeys({Key::Application}));
    const auto model = makeModel();
    QVERIFY(!model->tutorialAvailable());
    CoreTest::SignalOrder order(model.get());
    plug("Kestrel");
    QCOMPARE(order.names, (QStringList {"imageSourceChanged", "titleChanged", "descriptionChanged",
                                        "tutorialAvailableChanged", "nextAvailableChanged"}));
    QCOMPARE(model->imageSource(), QUrl("qrc:/qt/qml/Nv/Tutorial/assets/en/KS_1.webp"));
}

void TestTutorialModel::deviceDuringTheApplicationTutorial()
{
    const auto model = makeModel();
    for (int i = 0; i < 3; ++i)
        model->next();
    const QString shown = model->title();
    CoreTest::SignalOrder order(model.get());
    plug("Falcon Arc");
    QCOMPARE(order.names, QStringList {"nextAvailableChanged"});
    QCOMPARE(model->title(), shown);
    model->next();
    QCOMPARE(model->title(), QStringLiteral("Discover your Falcon Arc"));
    QVERIFY(model->backAvailable());
}

void TestTutorialModel::devicesThatChangeNothing_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("completed"); // the Merlin tutorial stored as completed
    QTest::newRow("a second of a queued model") << "Merlin" << "Merlin" << false;
    QTest::newRow("a completed model") << "Falcon Arc" << "Merlin" << true;
    QTest::newRow("a model without a tutorial") << "Falcon Arc" << "Falcon Even" << false;
}

void TestTutorialModel::devicesThatChangeNothing()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, completed);
    CommonUtils::writeSetting(StoredKey, saveTutorialKeys(completed ? Keys {Key::Application, Key::Merlin} : Keys {Key::Application}));
    const auto model = makeModel();
    plug(first);
    CoreTest::SignalOrder order(model.get());
    plug(second);
    QCOMPARE(order.names, QStringList());
}

void TestTutorialModel::unplug_data()
{
    QTest::addColumn<QStringList>("devices");    // plugged in this order, after the application tutorial
    QTest::addColumn<bool>("applicationQueued"); // or completed before
    QTest::addColumn<int>("steps");              // next() calls before the unplug
    QTest::addColumn<int>("unplugged");          // index into devices
    QTest::addColumn<QString>("title");          // shown afterwards
    QTest::addColumn<bool>("available");
    QTest::addColumn<bool>("next");
    // The keyboard's steps go; the mouse step shown stays.
    QTest::newRow("before the shown tutorial") << QStringList {"Merlin", "Falcon Arc"} << false << 6 << 0
                                               << "Discover your Falcon Arc" << true << true;
    // Back to the last application step.
    QTest::newRow("the shown one, after another") << QStringList {"Merlin"} << true << 5 << 0 << "Profile Settings"
                                                  << true << false;
    // Nothing before it: an empty step, with the mouse's next.
    QTest::newRow("the shown one, first") << QStringList {"Merlin", "Falcon Arc"} << false << 1 << 0 << "" << true
                                          << true;
    QTest::newRow("another of the model stays") << QStringList {"Merlin", "Merlin"} << false << 1 << 1
                                                << "Create Personalized Illumination" << true << true;
}

void TestTutorialModel::unplug()
{
    QFETCH(QStringList, devices);
    QFETCH(bool, applicationQueued);
    QFETCH(int, steps);
    QFETCH(int, unplugged);
    QFETCH(QString, title);
    QFETCH(bool, available);
    QFETCH(bool, next);
    if (!applicationQueued)
        CommonUtils::writeSetting(StoredKey, saveTutorialKeys({Key::Application}));
    const auto model = makeModel();
    for (const QString &device : std::as_const(devices))
        plug(device);
    for (int i = 0; i < steps; ++i)
        model->next();
    m_devices->unplug(m_protocols.at(unplugged));
    QCOMPARE(model->title(), title);
    QCOMPARE(model->tutorialAvailable(), available);
    QCOMPARE(model->nextAvailable(), next);
    QVERIFY(!stored().contains("Merlin"));
    if (title.isEmpty()) {
        QVERIFY(model->imageSource().isEmpty());
        QVERIFY(!model->backAvailable());
        model->next();
        QCOMPARE(model->title(), QStringLiteral("Discover your Falcon Arc"));
    }
}

void TestTutorialModel::skipAndFinishStoreEveryQueuedKey()
{
    {
        const auto model = makeModel();
        plug("Kestrel");
        plug("Falcon Arc");
        QSignalSpy available(model.get(), &TutorialModel::tutorialAvailableChanged);
        model->skip();
        QCOMPARE(available.size(), 1);
        QVERIFY(!model->tutorialAvailable());
        QCOMPARE(loadTutorialKeys(stored()), (Keys {Key::Application, Key::Kestrel, Key::FalconArc}));
    }
    // Finished on its last step; a restart with the same devices queues nothing.
    CommonUtils::writeSetting(StoredKey, QVariant());
    m_protocols.clear();
    m_devices = std::make_unique<CoreTest::FakeDevices>();
    {
        const auto model = makeModel();
        plug("Merlin");
        while (model->nextAvailable())
            model->next();
        model->finish();
        QVERIFY(!model->tutorialAvailable());
    }
    m_protocols.clear();
    m_devices = std::make_unique<CoreTest::FakeDevices>();
    const auto restarted = makeModel();
    plug("Merlin");
    QVERIFY(!restarted->tutorialAvailable());
}

void TestTutorialModel::review()
{
    CommonUtils::writeSetting(StoredKey, saveTutorialKeys({Key::Application, Key::Merlin, Key::FalconArc}));
    const auto model = makeModel();
    model->review();
    QCOMPARE(stored(), QStringLiteral("{ \"value0\": [] }"));
    QCOMPARE(model->title(), QStringLiteral("Welcome to Norvane Tavrin!"));
    for (int i = 0; i < 3; ++i)
        model->next();
    QVERIFY(!model->nextAvailable());
    model->skip();

    plug("Merlin"); // queued by the cleared completion, then completed again
    model->skip();
    model->review();
    for (int i = 0; i < 4; ++i)
        model->next();
    QCOMPARE(model->imageSource(), QUrl("qrc:/qt/qml/Nv/Tutorial/assets/en/MR_1.webp"));
    for (int i = 0; i < 4; ++i)
        model->next();
    QVERIFY(!model->nextAvailable());
}

void TestTutorialModel::storedForm_data()
{
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << Keys {} << "{ \"value0\": [] }";
    QTest::newRow("one") << Keys {Key::FalconArc} << "{ \"value0\": [ \"FalconArc\" ] }";
}

void TestTutorialModel::storedForm()
{
    QFETCH(Keys, keys);
    QFETCH(QString, text);
    QCOMPARE(Ui::Tutorial::saveTutorialKeys(keys), text);
    QCOMPARE(Ui::Tutorial::loadTutorialKeys(text), keys);
    // Any order, duplicates collapse, the member's name does not matter.
    const Keys all {Key::Application, Key::Kestrel, Key::Merlin, Key::FalconArc};
    QCOMPARE(Ui::Tutorial::loadTutorialKeys(Ui::Tutorial::saveTutorialKeys(all)), all);
    QCOMPARE(Ui::Tutorial::loadTutorialKeys("{\"keys\": [\"Merlin\", \"Merlin\", \"Application\"]}"),
             (Keys {Key::Merlin, Key::Application}));
}

void TestTutorialModel::badStoredTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason"); // in the warning
    QTest::newRow("not JSON") << "value0 = Merlin" << "";
    QTest::newRow("no array") << "{ \"value0\": \"Merlin\" }" << "";
    QTest::newRow("no string") << "{ \"value0\": [ 3 ] }" << "";
    QTest::newRow("no tutorial") << "{ \"value0\": [ \"Merlin\", \"Hawk\" ] }"
                                 << "Failed to convert \"Hawk\" to \"TutorialKey\".";
}

void TestTutorialModel::badStoredTexts()
{
    QFETCH(QString, text);
    QFETCH(QString, reason);
    CommonUtils::writeSetting(StoredKey, text);
    LogCapture log("ui.tutorial_s");
    const auto model = makeModel();
    // Nothing counts as completed; the text stays until the next write.
    QVERIFY(model->tutorialAvailable());
    QCOMPARE(stored(), text);
    const QStringList warnings = log.messages(QtWarningMsg);
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings.first().startsWith("Load tutorial keys failed:"), qPrintable(warnings.first()));
    QVERIFY2(warnings.first().contains(reason), qPrintable(warnings.first()));
    // An empty text is no failure.
    LogCapture quiet("ui.tutorial_s");
    QCOMPARE(Ui::Tutorial::loadTutorialKeys(QString()), Keys());
    QVERIFY(quiet.messages().isEmpty());
}

// Nested past any stack: refused before the archive's parser recurses into it,
// by the settings reader at construction and by the reader of the text itself.
void TestTutorialModel::nestedTextRefused()
{
    const QString text = QStringLiteral("{ \"value0\": %1\"Merlin\"%2 }").arg(QString(200000, u'['), QString(200000, u']'));
    {
        LogCapture log("ui.tutorial_s");
        QCOMPARE(Ui::Tutorial::loadTutorialKeys(text), Keys());
        QCOMPARE(log.messages(QtWarningMsg),
                 QStringList{"Load tutorial keys failed: Nested deeper than 64 levels at byte 75"});
    }
    CommonUtils::writeSetting(StoredKey, text);
    LogCapture log({"ui.tutorial_s", "common.settings"});
    const auto model = makeModel();
    QVERIFY(model->tutorialAvailable());
    QCOMPARE(log.warnings(), QStringList{"common.settings: Settings value \"Tutorial/completedTutorials\" refused, read "
                                         "as absent: Nested deeper than 64 levels at byte 75"});
    QCOMPARE(stored(), text);
}

void TestTutorialModel::content_data()
{
    QTest::addColumn<Key>("key");
    QTest::addColumn<bool>("offered");
    QTest::addColumn<QList<int>>("images");
    QTest::addColumn<QString>("prefix");
    QTest::newRow("Application") << Key::Application << false << QList<int>{1, 2, 3, 4} << "app_";
    QTest::newRow("Kestrel") << Key::Kestrel << true << QList<int>{1, 2, 3, 4, 5, 6} << "KS_";
    QTest::newRow("Merlin") << Key::Merlin << true << QList<int>{1, 2, 3, 4, 5} << "MR_";
    QTest::newRow("FalconArc") << Key::FalconArc << false << QList<int>{1, 2, 3} << "FA_";
    // Without the system's own lighting control its step is left out.
    QTest::newRow("Kestrel, no system lighting") << Key::Kestrel << false << QList<int>{1, 2, 4, 5, 6} << "KS_";
    QTest::newRow("Merlin, no system lighting") << Key::Merlin << false << QList<int>{1, 2, 4, 5} << "MR_";
}

void TestTutorialModel::content()
{
    QFETCH(Key, key);
    QFETCH(bool, offered);
    QFETCH(QList<int>, images);
    QFETCH(QString, prefix);
    const auto model = makeModel(QStringLiteral("de"), offered);
    const QList<Ui::Tutorial::TutorialStep> steps = model->tutorialSteps(key);
    QCOMPARE(steps.size(), images.size());
    for (int i = 0; i < steps.size(); ++i) {
        QCOMPARE(steps.at(i).key, key);
        QCOMPARE(steps.at(i).imageSource,
                 QUrl(QStringLiteral("qrc:/qt/qml/Nv/Tutorial/assets/de/%1%2.webp").arg(prefix).arg(images.at(i))));
        QVERIFY(!steps.at(i).title.isEmpty() && !steps.at(i).description.isEmpty());
        QVERIFY(!steps.at(i).description.contains(QStringLiteral("Windows")) || offered);
    }
}

void TestTutorialModel::joinedDescriptions()
{
    const auto model = makeModel();
    const QStringList application = model->tutorialSteps(Key::Application).first().description.split('\n');
    QCOMPARE(application.size(), 4);
    QVERIFY(application.at(2).startsWith(QStringLiteral("\u2022 You can skip")));
    QVERIFY(application.at(3).startsWith(QStringLiteral("\u2022 If needed")));

    // The media dock's step is one of those that discover the keyboard.
    const Ui::Tutorial::TutorialStep kestrel6 = model->tutorialSteps(Key::Kestrel).constLast();
    QCOMPARE(kestrel6.title, QStringLiteral("Discover your Kestrel"));
    const QStringList lines = kestrel6.description.split('\n');
    QCOMPARE(lines.size(), 7);
    for (int n = 1; n <= 3; ++n)
        QVERIFY(lines.at(n).startsWith(QStringLiteral("%1. ").arg(n)));
    for (int n = 4; n <= 6; ++n)
        QVERIFY(lines.at(n).startsWith(QStringLiteral("   \u2022 ")));
    QVERIFY(!kestrel6.description.endsWith('\n'));

    const auto kestrel = model->tutorialSteps(Key::Kestrel);
    const auto merlin = model->tutorialSteps(Key::Merlin);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(merlin.at(i).title, kestrel.at(i).title);
        QCOMPARE(merlin.at(i).description, kestrel.at(i).description);
    }
    QVERIFY(merlin.at(3).description != kestrel.at(3).description);
}

void TestTutorialModel::deviceTable_data()
{
    QTest::addColumn<QString>("modelName");
    QTest::addColumn<int>("key"); // -1: none
    QTest::newRow("Kestrel") << "Kestrel" << int(Key::Kestrel);
    QTest::newRow("Merlin") << "Merlin" << int(Key::Merlin);
    QTest::newRow("Falcon Arc") << "Falcon Arc" << int(Key::FalconArc);
    QTest::newRow("Falcon Even") << "Falcon Even" << -1;
    QTest::newRow("lower case") << "kestrel" << -1;
}

void TestTutorialModel::deviceTable()
{
    QFETCH(QString, modelName);
    QFETCH(int, key);
    const DeviceControllerPtr device = plug(modelName);
    const std::optional<Key> found = TutorialModel::tutorialKeyForDevice(*device);
    QCOMPARE(found ? int(*found) : -1, key);
}

QTEST_GUILESS_MAIN(TestTutorialModel)
#include "tst_tutorialmodel.moc"
