#include "devices/types/Bindings.h"

#include <QMetaEnum>
#include <QtTest>

using namespace DeviceProtocol::Bindings;

Q_DECLARE_METATYPE(DeviceProtocol::Bindings::Binding)
Q_DECLARE_METATYPE(DeviceProtocol::Bindings::BindingFunction)

class TestBindings : public QObject
{
    Q_OBJECT

private slots:
    void functionOfEveryAlternative_data()
    {
        QTest::addColumn<Binding>("binding");
        QTest::addColumn<int>("index");
        QTest::addColumn<BindingFunction>("function");
        const auto row = [](const char *name, Binding binding, int index, BindingFunction function) {
            QTest::newRow(name) << binding << index << function;
        };
        row("default", {DefaultBinding {}}, 0, BindingFunction::Default);
        row("disabled", {DisabledBinding {}}, 1, BindingFunction::Disable);
        row("standard key", {StandardKeyBinding {DeviceKey::Id::Key_A, ModifiersFlag::LeftShift}}, 2,
            BindingFunction::StandardKey);
        row("special key", {SpecialKeyBinding {QChar(u'@')}}, 3, BindingFunction::StandardKey);
        row("media", {MediaBinding {MediaAction::Mute, {}}}, 4, BindingFunction::Media);
        row("mouse button", {MouseButtonBinding {MouseButtonAction::LeftBtn, true, false, 0}}, 5,
            BindingFunction::Mouse);
        row("mouse scroll", {MouseScrollBinding {MouseScrollAction::ScrollUp}}, 6, BindingFunction::Mouse);
        row("open file", {OpenFileBinding {"a"}}, 7, BindingFunction::OpenFile);
        row("open folder", {OpenFolderBinding {"b"}}, 8, BindingFunction::OpenFolder);
        row("open browser", {OpenBrowserBinding {"c"}}, 9, BindingFunction::OpenBrowser);
        row("pc action", {WindowsShortcutBinding {WindowsShortcutAction::Copy}}, 10, BindingFunction::WindowsShortcut);
        row("profile", {ProfileBinding {ProfileAction::SelectNext, {}}}, 11, BindingFunction::Profile);
        row("backlight", {BacklightBinding {BacklightAction::SelectEffect, BacklightEffect::Matrix}}, 12,
            BindingFunction::Backlight);
        row("macro", {MacroBinding {QUuid::createUuid()}}, 13, BindingFunction::Macro);
    }
    void functionOfEveryAlternative()
    {
        QFETCH(Binding, binding);
        QFETCH(int, index);
        QFETCH(BindingFunction, function);
        QCOMPARE(int(binding.impl.index()), index);
        QCOMPARE(bindingFunction(binding), function);
        QCOMPARE(int(std::variant_size_v<decltype(binding.impl)>), 14);
    }

    void enumerationsAreReflected_data()
    {
        QTest::addColumn<QMetaEnum>("meta");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("last");
        QTest::addColumn<int>("lastValue");
        const auto row = [](auto first, int count, const char *last, int lastValue) {
            const QMetaEnum meta = QMetaEnum::fromType<decltype(first)>();
            QTest::newRow(meta.enumName()) << meta << QString::fromLatin1(meta.enumName()) << count
                                           << QString::fromLatin1(last) << lastValue;
        };
        row(BindingFunction {}, 12, "Disable", 11);
        row(MediaAction {}, 11, "SpecificSound", 10);
        row(MouseButtonAction {}, 6, "Backward", 5);
        row(MouseScrollAction {}, 5, "ScrollRight", 4);
        row(WindowsShortcutAction {}, 22, "EmailReader", 21);
        row(ProfileAction {}, 4, "SelectPrevious", 3);
        row(BacklightAction {}, 6, "SelectEffect", 5);
        row(BacklightEffect {}, 7, "Matrix", 6);
        row(ModifiersFlag {}, 9, "RightGui", 128);
    }
    void enumerationsAreReflected()
    {
        QFETCH(QMetaEnum, meta);
        QFETCH(QString, name);
        QFETCH(int, count);
        QFETCH(QString, last);
        QFETCH(int, lastValue);
        QCOMPARE(QString::fromLatin1(meta.scope()), "DeviceProtocol::Bindings");
        QCOMPARE(QString::fromLatin1(meta.enumName()), name);
        QCOMPARE(meta.keyCount(), count);
        QCOMPARE(QString::fromLatin1(meta.key(count - 1)), last);
        QCOMPARE(meta.value(count - 1), lastValue);
        QCOMPARE(meta.value(0), 0);
    }
};

QTEST_GUILESS_MAIN(TestBindings)

#include "tst_bindings.moc"
