#include "keys/names/KeyNames.h"
#include "keys/names/NamesProvider.h"
#include "translations/Translations.h"

#include "common/LogCapture.h"

#include <QMetaEnum>
#include <QTranslator>
#include <QtTest>

using namespace DeviceProtocol::Bindings;
using Profiles::KeyBindings::NamesProvider;

Q_DECLARE_METATYPE(DeviceProtocol::Bindings::Binding)

namespace {

struct NameRow
{
    const char *enumeration;
    int value;
    const char16_t *english;
    const char16_t *german;
    const char16_t *french;
};

// Every enumerator with its name in the three catalogues.
const NameRow NameRows[] = {
    {"BindingFunction", 0, u"Default", u"Standard", u"Par d\u00E9faut"},
    {"BindingFunction", 1, u"Standard Key", u"Standard-Tasten", u"Touche standard"},
    {"BindingFunction", 2, u"Media", u"Medien", u"M\u00E9dia"},
    {"BindingFunction", 3, u"Mouse", u"Maus", u"Souris"},
    {"BindingFunction", 4, u"Open File / Start Application", u"Datei \u00F6ffnen / Anwendung starten", u"Ouvrir le fichier / D\u00E9marrer l'application"},
    {"BindingFunction", 5, u"Open Folder", u"Ordner \u00F6ffnen", u"Ouvrir le dossier"},
    {"BindingFunction", 6, u"Open URL", u"URL \u00F6ffnen", u"Ouvrir l'URL"},
    {"BindingFunction", 7, u"Windows Shortcut", u"Windows-Tastenkombination", u"Raccourci Windows"},
    {"BindingFunction", 8, u"Profile", u"Profil", u"Profil"},
    {"BindingFunction", 9, u"Backlight", u"Beleuchtung", u"R\u00E9tro\u00E9clairage"},
    {"BindingFunction", 10, u"Macro", u"Makro", u"Macro"},
    {"BindingFunction", 11, u"Disable", u"Deaktivieren", u"D\u00E9sactiver"},
    {"MediaAction", 0, u"None", u"None", u"None"},
    {"MediaAction", 1, u"Increase Volume", u"Lautst\u00E4rke erh\u00F6hen", u"Augmenter le volume"},
    {"MediaAction", 2, u"Decrease Volume", u"Lautst\u00E4rke verringern", u"Diminuer le volume"},
    {"MediaAction", 3, u"Mute", u"Stummschalten", u"Muet"},
    {"MediaAction", 4, u"Mic Mute", u"Mikrofon stummschalten", u"Microphone muet"},
    {"MediaAction", 5, u"Next Track", u"N\u00E4chster Titel", u"Piste suivante"},
    {"MediaAction", 6, u"Prev Track", u"Vorheriger Titel", u"Piste pr\u00E9c\u00E9dente"},
    {"MediaAction", 7, u"Play/Pause", u"Wiedergabe/Pause", u"Lecture/Pause"},
    {"MediaAction", 8, u"Stop", u"Stopp", u"Arr\u00EAter"},
    {"MediaAction", 9, u"Launch Volume Mixer", u"Lautst\u00E4rkeregler \u00F6ffnen", u"Lancer le m\u00E9langeur de volume"},
    {"MediaAction", 10, u"Select Audio Output Device", u"Audioger\u00E4t ausw\u00E4hlen", u"S\u00E9lectionner le p\u00E9riph\u00E9rique audio"},
    {"MouseButtonAction", 0, u"None", u"None", u"None"},
    {"MouseButtonAction", 1, u"Left Button", u"Linke Taste", u"Bouton gauche"},
    {"MouseButtonAction", 2, u"Right Button", u"Rechte Taste", u"Bouton droit"},
    {"MouseButtonAction", 3, u"Middle Button", u"Mittlere Taste", u"Bouton du milieu"},
    {"MouseButtonAction", 4, u"Forward", u"Vorw\u00E4rts", u"Avant"},
    {"MouseButtonAction", 5, u"Backward", u"R\u00FCckw\u00E4rts", u"Arri\u00E8re"},
    {"MouseScrollAction", 0, u"None", u"None", u"None"},
    {"MouseScrollAction", 1, u"Scroll Up", u"Hoch scrollen", u"Faire d\u00E9filer vers le haut"},
    {"MouseScrollAction", 2, u"Scroll Down", u"Runter scrollen", u"Faire d\u00E9filer vers le bas"},
    {"MouseScrollAction", 3, u"Scroll Left", u"Links scrollen", u"Faire d\u00E9filer vers la gauche"},
    {"MouseScrollAction", 4, u"Scroll Right", u"Rechts scrollen", u"Faire d\u00E9filer vers la droite"},
    {"WindowsShortcutAction", 0, u"None", u"None", u"None"},
    {"WindowsShortcutAction", 1, u"File Explorer", u"Datei-Explorer", u"Explorateur de fichiers"},
    {"WindowsShortcutAction", 2, u"Calculator", u"Taschenrechner", u"Calculatrice"},
    {"WindowsShortcutAction", 3, u"Task Manager", u"Task Manager", u"Gestionnaire des t\u00E2ches"},
    {"WindowsShortcutAction", 4, u"Lock PC", u"PC sperren", u"Verrouiller le PC"},
    {"WindowsShortcutAction", 5, u"Shut Down PC", u"PC herunterfahren", u"\u00C9teindre le PC"},
    {"WindowsShortcutAction", 6, u"Sleep PC", u"Energie sparen", u"Mettre en veille"},
    {"WindowsShortcutAction", 7, u"Hibernate PC", u"Ruhezustand", u"Mettre en hibernation"},
    {"WindowsShortcutAction", 8, u"Snipping Tool", u"Snipping Tool", u"Outil de capture"},
    {"WindowsShortcutAction", 9, u"Notepad", u"Notepad", u"Bloc-notes"},
    {"WindowsShortcutAction", 10, u"Paint", u"Paint", u"Paint"},
    {"WindowsShortcutAction", 11, u"Airplane Mode", u"Flugmodus", u"Mode avion"},
    {"WindowsShortcutAction", 12, u"Xbox Game Bar", u"Xbox Game Bar", u"Xbox Game Bar"},
    {"WindowsShortcutAction", 13, u"System Settings", u"System\u00ADeinstellungen", u"Param\u00E8tres du syst\u00E8me"},
    {"WindowsShortcutAction", 14, u"Refresh", u"Neu laden", u"Rafra\u00EEchir"},
    {"WindowsShortcutAction", 15, u"Tabbing App", u"App-Registerkarte wechseln", u"Changer d'onglet d'application"},
    {"WindowsShortcutAction", 16, u"Close App", u"App schlie\u00DFen", u"Fermer l'application"},
    {"WindowsShortcutAction", 17, u"Copy", u"Kopieren", u"Copier"},
    {"WindowsShortcutAction", 18, u"Paste", u"Einf\u00FCgen", u"Coller"},
    {"WindowsShortcutAction", 19, u"Cut", u"Ausschneiden", u"Couper"},
    {"WindowsShortcutAction", 20, u"Browser", u"Browser", u"Browser"},
    {"WindowsShortcutAction", 21, u"Mail", u"Mail", u"Mail"},
    {"ProfileAction", 0, u"None", u"None", u"None"},
    {"ProfileAction", 1, u"Select Profile", u"Profil ausw\u00E4hlen", u"S\u00E9lectionner le profil"},
    {"ProfileAction", 2, u"Next Profile", u"N\u00E4chstes Profil", u"Profil suivant"},
    {"ProfileAction", 3, u"Prev Profile", u"Vorheriges Profil", u"Profil pr\u00E9c\u00E9dent"},
    {"BacklightAction", 0, u"None", u"None", u"None"},
    {"BacklightAction", 1, u"Next Effect", u"N\u00E4chster Effekt", u"Effet suivant"},
    {"BacklightAction", 2, u"Prev Effect", u"Vorheriger Effekt", u"Effet pr\u00E9c\u00E9dent"},
    {"BacklightAction", 3, u"Increase Brightness", u"Helligkeit erh\u00F6hen", u"Augmenter la luminosit\u00E9"},
    {"BacklightAction", 4, u"Decrease Brightness", u"Helligkeit verringern", u"Diminuer la luminosit\u00E9"},
    {"BacklightAction", 5, u"Select Effect", u"Effekt ausw\u00E4hlen", u"S\u00E9lectionner l'effet"},
    {"BacklightEffect", 0, u"None", u"None", u"None"},
    {"BacklightEffect", 1, u"Static", u"Statisch", u"Statique"},
    {"BacklightEffect", 2, u"Color Wave", u"Farbwelle", u"Vague de couleur"},
    {"BacklightEffect", 3, u"Tornado", u"Tornado", u"Tornade"},
    {"BacklightEffect", 4, u"Breathing", u"Atmen", u"Respirant"},
    {"BacklightEffect", 5, u"Reactive", u"Reaktiv", u"R\u00E9actif"},
    {"BacklightEffect", 6, u"Matrix", u"Matrix", u"Matriciel"},
};

QString nameOf(const QString &enumeration, int value)
{
    if (enumeration == "BindingFunction")
        return NamesProvider::bindingFunctionName(BindingFunction(value));
    if (enumeration == "MediaAction")
        return NamesProvider::mediaActionName(MediaAction(value));
    if (enumeration == "MouseButtonAction")
        return NamesProvider::mouseButtonActionName(MouseButtonAction(value));
    if (enumeration == "MouseScrollAction")
        return NamesProvider::mouseScrollActionName(MouseScrollAction(value));
    if (enumeration == "WindowsShortcutAction")
        return NamesProvider::windowsShortcutActionName(WindowsShortcutAction(value));
    if (enumeration == "ProfileAction")
        return NamesProvider::profileActionName(ProfileAction(value));
    if (enumeration == "BacklightAction")
        return NamesProvider::backlightActionName(BacklightAction(value));
    if (enumeration == "BacklightEffect")
        return NamesProvider::backlightEffectName(BacklightEffect(value));
    qFatal("unknown enumeration");
}

// Installs the compiled catalogue of one language while it lives.
class Language
{
public:
    explicit Language(const QString &name)
    {
        m_loaded = Translations::loadCatalogue(m_translator, QLocale(name));
        if (m_loaded)
            QCoreApplication::installTranslator(&m_translator);
    }
    ~Language() { QCoreApplication::removeTranslator(&m_translator); }
    bool loaded() const { return m_loaded; }

private:
    QTranslator m_translator;
    bool m_loaded = false;
};

const QStringList Languages {"en", "de", "fr"};

} // namespace

class TestBindingNames : public QObject
{
    Q_OBJECT

private slots:
    void cataloguesAreCompiledIn()
    {
        for (const QString &language : Languages) {
            QTranslator translator;
            QVERIFY2(Translations::loadCatalogue(translator, QLocale(language)), qPrintable(language));
            QCOMPARE(QFileInfo(translator.filePath()).fileName(), "Dunmore_" + language + ".qm");
        }
        QTranslator austrian;
        QVERIFY(Translations::loadCatalogue(austrian, QLocale("de_AT")));
        QCOMPARE(QFileInfo(austrian.filePath()).fileName(), "Dunmore_de.qm");
        QTranslator spanish;
        QVERIFY(!Translations::loadCatalogue(spanish, QLocale("es_ES")));
    }

    void nameOfEveryValue_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("enumeration");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("expected");
        for (const QString &language : Languages) {
            for (const NameRow &row : NameRows) {
                const char16_t *text = language == "de" ? row.german : language == "fr" ? row.french : row.english;
                QTest::addRow("%s %s %d", qPrintable(language), row.enumeration, row.value)
                    << language << QString::fromLatin1(row.enumeration) << row.value << QString::fromUtf16(text);
            }
        }
    }
    void nameOfEveryValue()
    {
        QFETCH(QString, language);
        QFETCH(QString, enumeration);
        QFETCH(int, value);
        QFETCH(QString, expected);
        Language installed(language);
        QVERIFY(installed.loaded());
        QCOMPARE(nameOf(enumeration, value), expected);
    }

    void everyEnumeratorIsNamed()
    {
        QSet<QString> named;
        for (const NameRow &row : NameRows)
            named.insert(QString::fromLatin1(row.enumeration) + "/" + QString::number(row.value));
        QSet<QString> expected;
        const auto add = [&expected](auto first) {
            const QMetaEnum meta = QMetaEnum::fromType<decltype(first)>();
            for (int i = 0; i < meta.keyCount(); ++i)
                expected.insert(QString::fromLatin1(meta.enumName()) + "/" + QString::number(meta.value(i)));
        };
        add(BindingFunction {});
        add(MediaAction {});
        add(MouseButtonAction {});
        add(MouseScrollAction {});
        add(WindowsShortcutAction {});
        add(ProfileAction {});
        add(BacklightAction {});
        add(BacklightEffect {});
        QCOMPARE(named, expected);
    }

    // Out-of-range values come from stored data: an empty name and a warning.
    void valueOutOfRangeHasNoName_data()
    {
        QTest::addColumn<QString>("enumeration");
        QTest::addColumn<int>("value");
        QTest::newRow("function 12") << "BindingFunction" << 12;
        QTest::newRow("function -1") << "BindingFunction" << -1;
        QTest::newRow("media 11") << "MediaAction" << 11;
        QTest::newRow("mouse 6") << "MouseButtonAction" << 6;
        QTest::newRow("scroll 5") << "MouseScrollAction" << 5;
        QTest::newRow("pc action 22") << "WindowsShortcutAction" << 22;
        QTest::newRow("profile 4") << "ProfileAction" << 4;
        QTest::newRow("backlight 6") << "BacklightAction" << 6;
        QTest::newRow("effect 7") << "BacklightEffect" << 7;
    }
    void valueOutOfRangeHasNoName()
    {
        QFETCH(QString, enumeration);
        QFETCH(int, value);
        LogCapture log("profiles.key_binding.names_provider");
        QCOMPARE(nameOf(enumeration, value), QString());
        QCOMPARE(log.messages(QtWarningMsg),
                 QStringList {QStringLiteral("No name for %1 value %2").arg(enumeration).arg(value)});
    }

    void nameOfBinding_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<Binding>("binding");
        QTest::addColumn<QString>("expected");
        const auto row = [](const char *name, const char *language, Binding binding, const QString &expected) {
            QTest::newRow(name) << QString::fromLatin1(language) << binding << expected;
        };
        row("default", "en", {DefaultBinding {}}, QString());
        row("disabled", "en", {DisabledBinding {}}, "Disable");
        row("standard key with modifiers", "en",
            {StandardKeyBinding {DeviceKey::Id::Key_LeftShift, ModifiersFlag::LeftControl | ModifiersFlag::RightAlt}},
            "Standard Key: Left Shift");
        row("special key", "en", {SpecialKeyBinding {QChar(0x00A7)}}, QString("Standard Key: ") + QChar(0x00A7));
        row("specific sound", "en", {MediaBinding {MediaAction::SpecificSound, "speakers"}},
            "Media: Select Audio Output Device");
        row("select effect", "en", {BacklightBinding {BacklightAction::SelectEffect, BacklightEffect::Tornado}},
            "Backlight: Select Effect");
        row("scroll left", "en", {MouseScrollBinding {MouseScrollAction::ScrollLeft}}, "Mouse: Scroll Left");
        row("forward with auto-fire", "en", {MouseButtonBinding {MouseButtonAction::Forward, true, true, 5}},
            "Mouse: Forward");
        row("open url", "en", {OpenBrowserBinding {"https://example.org"}}, "Open URL");
        row("open file", "en", {OpenFileBinding {"C:/x.exe"}}, "Open File / Start Application");
        row("open folder", "en", {OpenFolderBinding {"C:/"}}, "Open Folder");
        row("macro", "en", {MacroBinding {QUuid::createUuid()}}, "Macro");
        row("profile", "en", {ProfileBinding {ProfileAction::SelectSpecific, QUuid::createUuid()}},
            "Profile: Select Profile");
        row("pc action none", "en", {WindowsShortcutBinding {}}, "Windows Shortcut: None");
        row("german close app", "de", {WindowsShortcutBinding {WindowsShortcutAction::CloseApp}},
            QString::fromUtf16(u"Windows-Tastenkombination: App schlie\u00DFen"));
        row("german standard key stays English", "de", {StandardKeyBinding {DeviceKey::Id::Key_CapsLock, {}}},
            "Standard-Tasten: Caps Lock");
        row("french media none", "fr", {MediaBinding {}}, QString::fromUtf16(u"M\u00E9dia: None"));
        row("french disabled", "fr", {DisabledBinding {}}, QString::fromUtf16(u"D\u00E9sactiver"));
        // An action from stored data that has no name leaves the detail empty.
        row("media out of range", "en", {MediaBinding {MediaAction(40), {}}}, "Media: ");
    }
    void nameOfBinding()
    {
        QFETCH(QString, language);
        QFETCH(Binding, binding);
        QFETCH(QString, expected);
        Language installed(language);
        QVERIFY(installed.loaded());
        LogCapture log("profiles.key_binding.names_provider");
        QCOMPARE(NamesProvider::bindingName(binding, DeviceProtocol::DeviceLayout::VisualLayout::US), expected);
    }

    // A standard key's binding names the key it types as the device's caps
    // show it; the other bindings are the same on every layout.
    void standardKeyNamedByTheLayout_data()
    {
        using DeviceProtocol::DeviceLayout::VisualLayout;
        QTest::addColumn<int>("layout");
        QTest::addColumn<QString>("z");
        QTest::addColumn<QString>("semicolon");
        QTest::newRow("DE") << int(VisualLayout::DE) << "Y" << QString(QChar(0x00D6));
        QTest::newRow("FR") << int(VisualLayout::FR) << "W" << "M";
        QTest::newRow("NO") << int(VisualLayout::NO) << "Z" << QString(QChar(0x00D6));
        QTest::newRow("US") << int(VisualLayout::US) << "Z" << ";";
        QTest::newRow("UK") << int(VisualLayout::UK) << "Z" << ";";
    }
    void standardKeyNamedByTheLayout()
    {
        QFETCH(int, layout);
        QFETCH(QString, z);
        QFETCH(QString, semicolon);
        const auto visual = DeviceProtocol::DeviceLayout::VisualLayout(layout);
        QCOMPARE(NamesProvider::bindingName({StandardKeyBinding {DeviceKey::Id::Key_Z, {}}}, visual),
                 "Standard Key: " + z);
        QCOMPARE(NamesProvider::bindingName({StandardKeyBinding {DeviceKey::Id::Key_SemicolonAndColon, {}}}, visual),
                 "Standard Key: " + semicolon);
        QCOMPARE(NamesProvider::bindingName({StandardKeyBinding {DeviceKey::Id::Key_CapsLock, {}}}, visual),
                 "Standard Key: Caps Lock");
        QCOMPARE(NamesProvider::bindingName({MediaBinding {MediaAction::Mute, {}}}, visual), "Media: Mute");
    }

    void languageChangeShowsAtTheNextCall()
    {
        {
            Language german("de");
            QCOMPARE(NamesProvider::backlightEffectName(BacklightEffect::ColorWave), "Farbwelle");
        }
        QCOMPARE(NamesProvider::backlightEffectName(BacklightEffect::ColorWave), "Color Wave");
        Language french("fr");
        QCOMPARE(NamesProvider::backlightEffectName(BacklightEffect::ColorWave), "Vague de couleur");
        QCOMPARE(NamesProvider::tr("Color Wave"), "Vague de couleur");
        QCOMPARE(QString::fromLatin1(NamesProvider::staticMetaObject.className()),
                 "Profiles::KeyBindings::NamesProvider");
    }
};

QTEST_GUILESS_MAIN(TestBindingNames)

#include "tst_bindingnames.moc"
