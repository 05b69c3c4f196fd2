#include "keys/names/AssetsProvider.h"

#include "common/DeathTest.h"

#include <QMetaEnum>
#include <QtTest>

using namespace DeviceProtocol::Bindings;
using Profiles::KeyBindings::AssetsProvider;
using Asset = AssetsProvider::Asset;

Q_DECLARE_METATYPE(DeviceProtocol::Bindings::Binding)

namespace {

const QString IconRoot = QStringLiteral("qrc:/qt/qml/Nv/Style/assets/icons/");

QUrl iconOf(const QString &enumeration, int value)
{
    if (enumeration == "BindingFunction")
        return AssetsProvider::bindingFunctionIcon(BindingFunction(value));
    if (enumeration == "MediaAction")
        return AssetsProvider::mediaActionIcon(MediaAction(value));
    if (enumeration == "MouseButtonAction")
        return AssetsProvider::mouseButtonActionIcon(MouseButtonAction(value));
    if (enumeration == "MouseScrollAction")
        return AssetsProvider::mouseScrollActionIcon(MouseScrollAction(value));
    if (enumeration == "WindowsShortcutAction")
        return AssetsProvider::windowsShortcutActionIcon(WindowsShortcutAction(value));
    if (enumeration == "ProfileAction")
        return AssetsProvider::profileActionIcon(ProfileAction(value));
    if (enumeration == "BacklightAction")
        return AssetsProvider::backlightActionIcon(BacklightAction(value));
    if (enumeration == "BacklightEffect")
        return AssetsProvider::backlightEffectIcon(BacklightEffect(value));
    qFatal("unknown enumeration");
}

struct IconRow
{
    QString name; // "Enumeration::Enumerator"
    QString enumeration;
    int value;
    QString url;
};

QList<IconRow> iconRows()
{
    QList<IconRow> rows;
    const auto row = [&rows](auto value, const char *path) {
        const QMetaEnum meta = QMetaEnum::fromType<decltype(value)>();
        const QString enumeration = QString::fromLatin1(meta.enumName());
        rows.append({enumeration + "::" + meta.valueToKey(int(value)), enumeration, int(value),
                     IconRoot + QLatin1String(path)});
    };
    row(BindingFunction::Default, "key_binding/types/default.svg");
    row(BindingFunction::StandardKey, "key_binding/types/standard-keys.svg");
    row(BindingFunction::Media, "key_binding/types/media.svg");
    row(BindingFunction::Mouse, "key_binding/types/mouse.svg");
    row(BindingFunction::OpenFile, "key_binding/types/open-file.svg");
    row(BindingFunction::OpenFolder, "key_binding/types/open-folder.svg");
    row(BindingFunction::OpenBrowser, "key_binding/types/open-browser.svg");
    row(BindingFunction::WindowsShortcut, "key_binding/types/shortcuts.svg");
    row(BindingFunction::Profile, "key_binding/types/profile.svg");
    row(BindingFunction::Backlight, "key_binding/types/backlight.svg");
    row(BindingFunction::Macro, "key_binding/types/macros.svg");
    row(BindingFunction::Disable, "key_binding/types/disabled.svg");
    row(MediaAction::IncreaseVolume, "key_binding/media/volume-up.svg");
    row(MediaAction::DecreaseVolume, "key_binding/media/volume-down.svg");
    row(MediaAction::Mute, "key_binding/media/mute.svg");
    row(MediaAction::MicMute, "key_binding/media/mic-mute.svg");
    row(MediaAction::NextTrack, "key_binding/media/next-track.svg");
    row(MediaAction::PrevTrack, "key_binding/media/prev-track.svg");
    row(MediaAction::PlayPause, "key_binding/media/play-pause.svg");
    row(MediaAction::Stop, "key_binding/media/stop.svg");
    row(MediaAction::LaunchVolume, "key_binding/media/open-volume-mixer.svg");
    row(MediaAction::SpecificSound, "key_binding/media/activate-specific-sound.svg");
    row(MouseButtonAction::LeftBtn, "key_binding/mouse/left-button.svg");
    row(MouseButtonAction::RightBtn, "key_binding/mouse/right-button.svg");
    row(MouseButtonAction::MiddleBtn, "key_binding/mouse/mid-button.svg");
    row(MouseButtonAction::Forward, "key_binding/mouse/forward.svg");
    row(MouseButtonAction::Backward, "key_binding/mouse/backward.svg");
    row(MouseScrollAction::ScrollUp, "key_binding/mouse/scroll-up.svg");
    row(MouseScrollAction::ScrollDown, "key_binding/mouse/scroll-down.svg");
    row(MouseScrollAction::ScrollLeft, "key_binding/mouse/scroll-left.svg");
    row(MouseScrollAction::ScrollRight, "key_binding/mouse/scroll-right.svg");
    row(WindowsShortcutAction::FileExplorer, "key_binding/shortcuts/open-file-explorer.svg");
    row(WindowsShortcutAction::Calculator, "key_binding/shortcuts/calculator.svg");
    row(WindowsShortcutAction::TaskManager, "key_binding/shortcuts/task-manager.svg");
    row(WindowsShortcutAction::LockPC, "key_binding/shortcuts/lock-pc.svg");
    row(WindowsShortcutAction::ShutDownPC, "key_binding/shortcuts/shut-down-pc.svg");
    row(WindowsShortcutAction::SleepPC, "key_binding/shortcuts/sleep-pc.svg");
    row(WindowsShortcutAction::HibernatePC, "key_binding/shortcuts/hibernate-pc.svg");
    row(WindowsShortcutAction::SnippingTool, "key_binding/shortcuts/snipping-tool.svg");
    row(WindowsShortcutAction::Notepad, "key_binding/shortcuts/notepad.svg");
    row(WindowsShortcutAction::Paint, "key_binding/shortcuts/paint.svg");
    row(WindowsShortcutAction::AirplaneMode, "key_binding/shortcuts/airplane-mode.svg");
    row(WindowsShortcutAction::XboxGameBar, "key_binding/shortcuts/xbox.svg");
    row(WindowsShortcutAction::SystemSettings, "key_binding/shortcuts/system-settings.svg");
    row(WindowsShortcutAction::Refresh, "key_binding/shortcuts/refresh.svg");
    row(WindowsShortcutAction::TabbingApp, "key_binding/shortcuts/tabbing-application.svg");
    row(WindowsShortcutAction::CloseApp, "key_binding/shortcuts/close-application.svg");
    row(WindowsShortcutAction::Copy, "key_binding/shortcuts/copy.svg");
    row(WindowsShortcutAction::Paste, "key_binding/shortcuts/paste.svg");
    row(WindowsShortcutAction::Cut, "key_binding/shortcuts/cut.svg");
    row(WindowsShortcutAction::InternetBrowser, "key_binding/shortcuts/run_browser.svg");
    row(WindowsShortcutAction::EmailReader, "key_binding/shortcuts/mail.svg");
    row(ProfileAction::SelectSpecific, "key_binding/profile/select-specific-profile.svg");
    row(ProfileAction::SelectNext, "key_binding/profile/next.svg");
    row(ProfileAction::SelectPrevious, "key_binding/profile/previous.svg");
    row(BacklightAction::NextEffect, "key_binding/backlight/cycle-next.svg");
    row(BacklightAction::PrevEffect, "key_binding/backlight/cycle-prev.svg");
    row(BacklightAction::IncreaseBrightness, "key_binding/backlight/brightness-plus.svg");
    row(BacklightAction::DecreaseBrightness, "key_binding/backlight/brightness-minus.svg");
    row(BacklightAction::SelectEffect, "key_binding/backlight/select-mode.svg");
    row(BacklightEffect::Static, "illumination_effects/static.svg");
    row(BacklightEffect::ColorWave, "illumination_effects/color-wave.svg");
    row(BacklightEffect::Tornado, "illumination_effects/tornado.svg");
    row(BacklightEffect::Breathing, "illumination_effects/breathing.svg");
    row(BacklightEffect::Reactive, "illumination_effects/reactive.svg");
    row(BacklightEffect::Matrix, "illumination_effects/matrix.svg");
    return rows;
}

const DeathTest::Cases &deathCases()
{
    static const DeathTest::Cases cases {
        {"mediaNone", [] { (void)AssetsProvider::mediaActionIcon(MediaAction::None); }},
        {"effectNone", [] { (void)AssetsProvider::backlightEffectIcon(BacklightEffect::None); }},
        {"functionOutOfRange", [] { (void)AssetsProvider::bindingFunctionIcon(BindingFunction(12)); }},
    };
    return cases;
}

} // namespace

class TestBindingAssets : public QObject
{
    Q_OBJECT

private slots:
    void iconOfEveryValue_data()
    {
        QTest::addColumn<QString>("enumeration");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("url");
        for (const IconRow &row : iconRows())
            QTest::newRow(qPrintable(row.name)) << row.enumeration << row.value << row.url;
    }
    void iconOfEveryValue()
    {
        QFETCH(QString, enumeration);
        QFETCH(int, value);
        QFETCH(QString, url);
        const QUrl icon = iconOf(enumeration, value);
        QCOMPARE(icon.toString(), url);
        QCOMPARE(icon.scheme(), "qrc");
        QCOMPARE(iconOf(enumeration, value), icon);
    }

    // The table holds every enumerator, except the actions' and effects' None.
    void everyEnumeratorIsCovered()
    {
        QSet<QString> expected;
        const auto add = [&expected](auto first, bool withNone) {
            const QMetaEnum meta = QMetaEnum::fromType<decltype(first)>();
            for (int i = withNone ? 0 : 1; i < meta.keyCount(); ++i)
                expected.insert(QString::fromLatin1(meta.enumName()) + "::" + meta.key(i));
        };
        add(BindingFunction {}, true);
        add(MediaAction {}, false);
        add(MouseButtonAction {}, false);
        add(MouseScrollAction {}, false);
        add(WindowsShortcutAction {}, false);
        add(ProfileAction {}, false);
        add(BacklightAction {}, false);
        add(BacklightEffect {}, false);
        QSet<QString> rows;
        for (const IconRow &row : iconRows())
            rows.insert(row.name);
        QCOMPARE(rows, expected);
    }

    void missingIconsAreBrokenInvariants_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("media none") << "mediaNone" << "found != assets.end()";
        QTest::newRow("effect none") << "effectNone" << "found != assets.end()";
        QTest::newRow("function 12") << "functionOutOfRange" << "found != data.cend()";
    }
    void missingIconsAreBrokenInvariants()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        QString output;
        QVERIFY2(DeathTest::dies(name, message, &output), qPrintable(output));
    }

    void assetOfBinding_data()
    {
        QTest::addColumn<Binding>("binding");
        QTest::addColumn<int>("type");
        QTest::addColumn<QVariant>("value");
        const auto icon = [](const char *path) { return QVariant(QUrl(IconRoot + QLatin1String(path))); };
        const int Icon = int(Asset::Type::Icon);
        const int Text = int(Asset::Type::Text);
        const auto row = [](const char *name, Binding binding, int type, QVariant value) {
            QTest::newRow(name) << binding << type << value;
        };
        row("default", {DefaultBinding {}}, Icon, QVariant());
        row("disabled", {DisabledBinding {}}, Icon, icon("key_binding/types/disabled.svg"));
        row("standard key", {StandardKeyBinding {DeviceKey::Id::Key_CapsLock, ModifiersFlag::LeftShift}}, Text,
            QVariant(QStringLiteral("CAPS")));
        row("special key", {SpecialKeyBinding {QChar(0x20AC)}}, Text, QVariant(QString(QChar(0x20AC))));
        row("media", {MediaBinding {MediaAction::Mute, {}}}, Icon, icon("key_binding/media/mute.svg"));
        row("mouse button", {MouseButtonBinding {MouseButtonAction::Forward, false, false, 3}}, Icon,
            icon("key_binding/mouse/forward.svg"));
        row("mouse scroll", {MouseScrollBinding {MouseScrollAction::ScrollLeft}}, Icon,
            icon("key_binding/mouse/scroll-left.svg"));
        row("open file", {OpenFileBinding {"C:/a.txt"}}, Icon, icon("key_binding/types/open-file.svg"));
        row("open folder", {OpenFolderBinding {"C:/"}}, Icon, icon("key_binding/types/open-folder.svg"));
        row("open browser", {OpenBrowserBinding {"https://example.org"}}, Icon,
            icon("key_binding/types/open-browser.svg"));
        row("pc action", {WindowsShortcutBinding {WindowsShortcutAction::InternetBrowser}}, Icon,
            icon("key_binding/shortcuts/run_browser.svg"));
        row("profile", {ProfileBinding {ProfileAction::SelectNext, {}}}, Icon, icon("key_binding/profile/next.svg"));
        row("select effect", {BacklightBinding {BacklightAction::SelectEffect, BacklightEffect::Breathing}}, Icon,
            icon("illumination_effects/breathing.svg"));
        row("next effect ignores effect", {BacklightBinding {BacklightAction::NextEffect, BacklightEffect::Matrix}},
            Icon, icon("key_binding/backlight/cycle-next.svg"));
        row("macro", {MacroBinding {QUuid::createUuid()}}, Icon, icon("key_binding/types/macros.svg"));
        // Stored data can hold actions without an icon: no icon, no end.
        row("media none", {MediaBinding {MediaAction::None, {}}}, Icon, QVariant());
        row("mouse none", {MouseButtonBinding {}}, Icon, QVariant());
        row("scroll none", {MouseScrollBinding {}}, Icon, QVariant());
        row("pc action none", {WindowsShortcutBinding {}}, Icon, QVariant());
        row("profile none", {ProfileBinding {}}, Icon, QVariant());
        row("backlight none", {BacklightBinding {}}, Icon, QVariant());
        row("select effect none", {BacklightBinding {BacklightAction::SelectEffect, BacklightEffect::None}}, Icon,
            QVariant());
        row("media out of range", {MediaBinding {MediaAction(77), {}}}, Icon, QVariant());
        row("select effect out of range", {BacklightBinding {BacklightAction::SelectEffect, BacklightEffect(-2)}},
            Icon, QVariant());
        row("backlight action out of range", {BacklightBinding {BacklightAction(9), BacklightEffect::Static}}, Icon,
            QVariant());
    }
    void assetOfBinding()
    {
        QFETCH(Binding, binding);
        QFETCH(int, type);
        QFETCH(QVariant, value);
        const Asset asset = AssetsProvider::bindingAsset(binding, DeviceProtocol::DeviceLayout::VisualLayout::US);
        QCOMPARE(int(asset.type), type);
        QCOMPARE(asset.value, value);
    }

    // The text of a standard key is its cap's on the device's layout.
    void standardKeyTextByTheLayout_data()
    {
        using DeviceProtocol::DeviceLayout::VisualLayout;
        QTest::addColumn<int>("layout");
        QTest::addColumn<QString>("y");
        QTest::addColumn<QString>("minus");
        QTest::newRow("DE") << int(VisualLayout::DE) << "Z" << QString(QChar(0x00DF));
        QTest::newRow("FR") << int(VisualLayout::FR) << "Y" << QString(QChar(0x00B0));
        QTest::newRow("NO") << int(VisualLayout::NO) << "Y" << "+";
        QTest::newRow("US") << int(VisualLayout::US) << "Y" << "-";
        QTest::newRow("UK") << int(VisualLayout::UK) << "Y" << "-";
    }
    void standardKeyTextByTheLayout()
    {
        QFETCH(int, layout);
        QFETCH(QString, y);
        QFETCH(QString, minus);
        const auto visual = DeviceProtocol::DeviceLayout::VisualLayout(layout);
        const auto textOf = [&](DeviceKey::Id key) {
            const Asset asset = AssetsProvider::bindingAsset({StandardKeyBinding {key, {}}}, visual);
            return asset.type == Asset::Type::Text ? asset.value.toString() : QString();
        };
        QCOMPARE(textOf(DeviceKey::Id::Key_Y), y);
        QCOMPARE(textOf(DeviceKey::Id::Key_MinusAndUnderscore), minus);
        QCOMPARE(textOf(DeviceKey::Id::Key_CapsLock), "CAPS");
    }

};

TAVRIN_TEST_MAIN_WITH_DEATH_CASES(TestBindingAssets, deathCases)

#include "tst_bindingassets.moc"
