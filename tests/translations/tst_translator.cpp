// The translator: the language chosen at start from the settings or the
// installer's (here the desktop's) language, what it writes and announces,
// and the catalogues compiled in under ":/translations".

#include "common/DeathTest.h"
#include "common/LogCapture.h"
#include "common/SettingsFiles.h"
#include "foundation/Settings.h"
#include "translations/Translator.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

using UiTranslator = Translator::Translator;

namespace {

QString stored()
{
    return CommonUtils::readSetting(QStringLiteral("language")).toString();
}

QString quitText()
{
    return QCoreApplication::translate("TrayMenu", "Quit");
}

UiTranslator::LanguageSource installer(const QString &language)
{
    return [language] { return language; };
}

const DeathTest::Cases &deathCases()
{
    static const DeathTest::Cases cases{
        {QStringLiteral("unavailable"), [] { UiTranslator(installer("en")).setLanguage("it"); }},
        {QStringLiteral("empty"), [] { UiTranslator(installer("en")).setLanguage(QString()); }},
    };
    return cases;
}

} // namespace

class TestTranslator : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cataloguesCompiledIn();
    void firstStart_data();
    void firstStart();
    void settingsLanguage_data();
    void settingsLanguage();
    void desktopLanguage();
    void sameLanguageDoesNothing();
    void switchingAnnouncesInOrder();
    void unavailableLanguageEndsTheProcess();
};

void TestTranslator::init()
{
    // Not written back by what the last test changed.
    SettingsTest::waitForWrites();
    QFile::remove(CommonUtils::settingsFilePath());
}

void TestTranslator::cataloguesCompiledIn()
{
    QCOMPARE(QDir(QStringLiteral(":/translations")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             (QStringList{"Dunmore_de.qm", "Dunmore_en.qm", "Dunmore_fr.qm"}));
    const UiTranslator translator(installer("en"));
    QCOMPARE(translator.availableLanguages(), (QStringList{"de", "en", "fr"}));
}

void TestTranslator::firstStart_data()
{
    QTest::addColumn<QString>("installerLanguage");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("quit");

    QTest::newRow("no installer language") << QString() << "en" << "Quit";
    QTest::newRow("english") << "en" << "en" << "Quit";
    QTest::newRow("french") << "fr" << "fr" << "Quitter";
    QTest::newRow("german") << "de" << "de" << "Beenden";
    // A language without a catalogue does not stop the start.
    QTest::newRow("italian") << "it" << "en" << "Quit";
    QTest::newRow("upper case") << "FR" << "en" << "Quit";
    QTest::newRow("the C locale") << "C" << "en" << "Quit";
}

void TestTranslator::firstStart()
{
    QFETCH(QString, installerLanguage);
    QFETCH(QString, expected);
    QFETCH(QString, quit);
    LogCapture log("translator");
    const UiTranslator translator(installer(installerLanguage));
    QCOMPARE(translator.language(), expected);
    QCOMPARE(stored(), expected);
    QCOMPARE(quitText(), quit);
    QVERIFY(log.lines().contains(QStringLiteral("translator: Settings contain no language, use default.")));
}

void TestTranslator::settingsLanguage_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("line");

    QTest::newRow("french") << "fr" << "fr" << "translator: Settings language: \"fr\"";
    QTest::newRow("upper case") << "FR" << "de"
                                << "translator: Settings contain invalid language \"FR\", fall back to default.";
    QTest::newRow("italian") << "it" << "de"
                             << "translator: Settings contain invalid language \"it\", fall back to default.";
    QTest::newRow("empty") << "" << "de"
                           << "translator: Settings contain invalid language \"\", fall back to default.";
}

void TestTranslator::settingsLanguage()
{
    QFETCH(QString, setting);
    QFETCH(QString, expected);
    QFETCH(QString, line);
    CommonUtils::writeSetting(QStringLiteral("language"), setting);
    LogCapture log("translator");
    const UiTranslator translator(installer("de"));
    QCOMPARE(translator.language(), expected);
    QCOMPARE(stored(), expected);
    QCOMPARE(log.lines(), QStringList{line});
}

void TestTranslator::desktopLanguage()
{
    // The test runs with LC_ALL=fr_FR.UTF-8.
    QCOMPARE(UiTranslator::desktopLanguage(), QStringLiteral("fr"));
    const UiTranslator translator;
    QCOMPARE(translator.language(), QStringLiteral("fr"));
}

void TestTranslator::sameLanguageDoesNothing()
{
    UiTranslator translator(installer("de"));
    QSignalSpy changed(&translator, &UiTranslator::languageChanged);
    QSignalSpy reloaded(&translator, &UiTranslator::translationsReloaded);
    // Written behind its back: setting the current language writes nothing.
    CommonUtils::writeSetting(QStringLiteral("language"), QStringLiteral("fr"));
    translator.setLanguage(QStringLiteral("de"));
    QCOMPARE(stored(), QStringLiteral("fr"));
    QCOMPARE(changed.size(), 0);
    QCOMPARE(reloaded.size(), 0);
    QCOMPARE(quitText(), QStringLiteral("Beenden"));
}

void TestTranslator::switchingAnnouncesInOrder()
{
    UiTranslator translator(installer("de"));
    QStringList seen;
    connect(&translator, &UiTranslator::languageChanged, this, [&] {
        seen.append(QStringLiteral("languageChanged %1 %2 %3").arg(translator.language(), stored(), quitText()));
    });
    connect(&translator, &UiTranslator::translationsReloaded, this, [&] {
        seen.append(QStringLiteral("translationsReloaded %1").arg(quitText()));
    });
    translator.setLanguage(QStringLiteral("en"));
    translator.setLanguage(QStringLiteral("fr"));
    QCOMPARE(seen, (QStringList{
                       "languageChanged en en Beenden",
                       "translationsReloaded Quit",
                       "languageChanged fr fr Quit",
                       "translationsReloaded Quitter",
                   }));
    // The program has one translator: it goes with the object.
    {
        const UiTranslator other(installer("de"));
    }
    QCOMPARE(quitText(), QStringLiteral("Quitter"));
}

void TestTranslator::unavailableLanguageEndsTheProcess()
{
    QString output;
    QVERIFY2(DeathTest::dies(QStringLiteral("unavailable"), QStringLiteral("Invalid language: it"), &output),
             qPrintable(output));
    QVERIFY2(DeathTest::dies(QStringLiteral("empty"), QStringLiteral("!lang.isEmpty()"), &output), qPrintable(output));
}

TAVRIN_TEST_MAIN_WITH_DEATH_CASES(TestTranslator, deathCases)
#include "tst_translator.moc"
