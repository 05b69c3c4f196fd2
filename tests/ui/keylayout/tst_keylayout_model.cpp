#include "ui/keylayout/KeyLayoutModel.h"

#include "profiles/properties/numpad/NumpadProperty.h"
#include "profiles/properties/numpad/NumpadPropertyFactory.h"
#include "profiles/properties/numpad/NumpadSubproperty.h"
#include "rendering/svg/SvgPainterHelper.h"
#include "services/assets/NumpadAssetsStorage.h"
#include "ui/devicelayout/DeviceLayoutModel.h"
#include "ui/keybinding/KeyBindingBench.h"
#include "ui/qmlutils/ComboBoxModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

using namespace Ui::KeyLayout;
using DeviceKey::Id;
using DeviceProtocol::Bindings::Binding;
using DeviceProtocol::Bindings::BindingLayer;
using DeviceProtocol::Bindings::DefaultBinding;
using DeviceProtocol::Bindings::MouseButtonAction;
using DeviceProtocol::Bindings::MouseButtonBinding;
using DeviceProtocol::Bindings::StandardKeyBinding;
using DeviceProtocol::DeviceLayout::ViewType;
using Ui::KeyBinding::KeyBindingMode::FnLayer;
using Ui::KeyBinding::KeyBindingMode::Macros;
using Ui::KeyBinding::KeyBindingMode::Remap;

using BoundButtons = QList<QPair<int, int>>;

namespace {

Binding leftClick()
{
    return Binding{MouseButtonBinding{MouseButtonAction::LeftBtn}};
}

Binding rightClick()
{
    return Binding{MouseButtonBinding{MouseButtonAction::RightBtn}};
}

// The key-binding bench with the numpad pictures as well.
class Bench : public KeyBindingTest::Bench
{
public:
    Bench() { provider->registerFactory(numpadFactory); }

    std::shared_ptr<Profiles::NumpadSubproperty> numpad(const DeviceControllerPtr &dev) const
    {
        return first->subproperty<Profiles::NumpadProperty>(dev);
    }

    std::shared_ptr<Profiles::NumpadPropertyFactory> numpadFactory =
        std::make_shared<Profiles::NumpadPropertyFactory>(controllers);
};

int rowOf(const KeyLayoutModel &model, Id key)
{
    for (int row = 0; row < model.rowCount(); ++row) {
        if (model.index(row).data(KeyLayoutModel::KeyIdRole).value<Id>() == key)
            return row;
    }
    return -1;
}

struct Shown
{
    int type = -1;
    QVariant content;
    QString hint;
};

Shown shown(const KeyLayoutModel &model, Id key)
{
    const QModelIndex at = model.index(rowOf(model, key));
    return {at.data(KeyLayoutModel::KeyContentTypeRole).toInt(), at.data(KeyLayoutModel::KeyContentRole),
            at.data(KeyLayoutModel::HintTextRole).toString()};
}

} // namespace

// The key layout's model over emulated Kestrel and Falcon Arc with real
// profiles: its rows, what each key tile shows, the locks and hints, the
// views, and what is left when the profile or the device is gone.
class KeyLayoutModelTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void rowsAndRoles();
    void keyboardContent_data();
    void keyboardContent();
    void keysNamedAsTheDeviceLabelsThem();
    void mouseLeftClickLock_data();
    void mouseLeftClickLock();
    void mouseButtonsShowWhatTheyDo_data();
    void mouseButtonsShowWhatTheyDo();
    void oneBindingRefreshesOneRowOrAll();
    void withoutKeyBindings();
    void numpadPictures();
    void viewsAndUnplug();
    void proxyFiltersByView();

private:
    std::unique_ptr<Bench> m_bench;
};

void KeyLayoutModelTest::initTestCase()
{
    m_bench = std::make_unique<Bench>();
    QVERIFY(m_bench->open());
}

void KeyLayoutModelTest::rowsAndRoles()
{
    KeyLayoutModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setDevice(m_bench->kestrel);
    model.setProfileController(m_bench->apc(m_bench->kestrel));
    model.setEnabled(true);
    QVERIFY(model.rowCount() > 50);
    Id previous = Id::None;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex at = model.index(row);
        const Id key = at.data(KeyLayoutModel::KeyIdRole).value<Id>();
        QVERIFY(key > previous);
        previous = key;
        QVERIFY(at.data(KeyLayoutModel::SvgHelperRole).value<Ui::SvgUtils::SvgPainterHelper *>());
        QVERIFY(at.data(KeyLayoutModel::KeyContentVisibleRole).toBool());
        // Qt's own roles, as the tester asks them: no answer.
        QVERIFY(!at.data(Qt::DisplayRole).isValid());
        QVERIFY(!at.data(Qt::ToolTipRole).isValid());
    }
    QVERIFY(!model.roleNames().contains(KeyLayoutModel::ViewTypeRole));
    QCOMPARE(model.roleNames().size(), 8);

    // Macros keeps what was shown; the same values change nothing.
    QSignalSpy modes(&model, &KeyLayoutModel::modeChanged);
    model.setMode(Macros);
    model.setEnabled(true);
    QCOMPARE(modes.count(), 0);
    QCOMPARE(model.mode(), Remap);
}

void KeyLayoutModelTest::keyboardContent_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("key");
    QTest::addColumn<QVariant>("binding"); // a Binding, or none
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("hint");

    const QVariant none;
    const QVariant text = QVariant::fromValue(Binding{StandardKeyBinding{Id::Key_B, {}}});
    const QVariant icon = QVariant::fromValue(rightClick());
    QTest::newRow("no binding") << int(Remap) << true << int(Id::Key_A) << none << int(KeyLayoutModel::None)
                                << QString();
    QTest::newRow("standard key: text") << int(Remap) << true << int(Id::Key_A) << text
                                        << int(KeyLayoutModel::Text) << QStringLiteral("Standard key: B");
    QTest::newRow("mouse button: icon") << int(Remap) << true << int(Id::Key_A) << icon
                                        << int(KeyLayoutModel::Icon) << QStringLiteral("*");
    QTest::newRow("disabled model") << int(Remap) << false << int(Id::Key_A) << text << int(KeyLayoutModel::None)
                                    << QStringLiteral("Standard key: B");
    QTest::newRow("Fn in remap") << int(Remap) << true << int(Id::Key_Fn) << none << int(KeyLayoutModel::Disabled)
                                 << QStringLiteral("Fn is a system key. To use Fn functions, go to the Fn Layer section");
    QTest::newRow("Fn on the FN layer") << int(FnLayer) << true << int(Id::Key_Fn) << none
                                        << int(KeyLayoutModel::PreSelected) << QString();
    QTest::newRow("R on the FN layer")
        << int(FnLayer) << true << int(Id::Key_R) << none << int(KeyLayoutModel::Disabled)
        << QStringLiteral("Press and Hold FN+R for 5 seconds to reset the device to factory default");
    QTest::newRow("Pause on the FN layer") << int(FnLayer) << true << int(Id::Key_PauseBreak) << none
                                           << int(KeyLayoutModel::Disabled) << QStringLiteral("Toggle Game Mode ON/OFF");
}

void KeyLayoutModelTest::keyboardContent()
{
    QFETCH(int, mode);
    QFETCH(bool, enabled);
    QFETCH(int, key);
    QFETCH(QVariant, binding);
    QFETCH(int, type);
    QFETCH(QString, hint);

    const auto bindings = m_bench->bindings(m_bench->kestrel);
    const BindingLayer layer = mode == int(FnLayer) ? BindingLayer::Fn1 : BindingLayer::Common;
    bindings->setBindings(BindingLayer::Common, {});
    bindings->setBindings(BindingLayer::Fn1, {});
    if (binding.isValid())
        bindings->setBinding(layer, Id(key), binding.value<Binding>());

    KeyLayoutModel model;
    model.setDevice(m_bench->kestrel);
    model.setProfileController(m_bench->apc(m_bench->kestrel));
    model.setMode(Ui::KeyBinding::KeyBindingModeEnum(mode));
    model.setEnabled(enabled);
    QVERIFY(rowOf(model, Id(key)) >= 0);
    const Shown got = shown(model, Id(key));
    QCOMPARE(got.type, type);
    QCOMPARE(got.hint.isEmpty(), hint.isEmpty());
    // "*": the binding's own name.
    if (!hint.isEmpty() && hint != QLatin1String("*") && !hint.startsWith(QLatin1String("Standard")))
        QCOMPARE(got.hint, hint);
    if (!binding.isValid())
        QVERIFY(!got.content.isValid());
    else if (type == int(KeyLayoutModel::Icon))
        QVERIFY(got.content.toUrl().isValid() && !got.content.toUrl().isEmpty());
    bindings->setBindings(BindingLayer::Common, {});
    bindings->setBindings(BindingLayer::Fn1, {});
}

// The emulated Kestrel's caps are German: its keys and the keys its
// standard-key bindings type read as there, Y and Z swapped; the mouse,
// without caps, names every button of its list.
void KeyLayoutModelTest::keysNamedAsTheDeviceLabelsThem()
{
    const auto bindings = m_bench->bindings(m_bench->kestrel);
    bindings->setBindings(BindingLayer::Common, {});
    bindings->setBinding(BindingLayer::Common, Id::Key_A, Binding{StandardKeyBinding{Id::Key_Y, {}}});
    KeyLayoutModel model;
    model.setDevice(m_bench->kestrel);
    model.setProfileController(m_bench->apc(m_bench->kestrel));
    model.setEnabled(true);
    const auto nameOf = [&](const KeyLayoutModel &m, Id key) {
        return m.index(rowOf(m, key)).data(KeyLayoutModel::KeyNameRole).toString();
    };
    QCOMPARE(nameOf(model, Id::Key_Z), QStringLiteral("Y"));
    QCOMPARE(nameOf(model, Id::Key_Y), QStringLiteral("Z"));
    QCOMPARE(nameOf(model, Id::Key_CapsLock), QStringLiteral("Caps Lock"));
    const Shown typed = shown(model, Id::Key_A);
    QCOMPARE(typed.content.toString(), QStringLiteral("Z"));
    QCOMPARE(typed.hint, QStringLiteral("Standard Key: Z"));
    bindings->setBindings(BindingLayer::Common, {});

    KeyLayoutModel mouse;
    mouse.setDevice(m_bench->falcon);
    mouse.setProfileController(m_bench->apc(m_bench->falcon));
    QStringList names;
    for (const Id key : {Id::Key_MouseScrollLeft, Id::Key_MouseScrollRight, Id::Key_MouseDPI})
        names.append(nameOf(mouse, key));
    QCOMPARE(names, (QStringList{"Scroll Left Button", "Scroll Right Button", "DPI Button"}));
}

void KeyLayoutModelTest::mouseLeftClickLock_data()
{
    QTest::addColumn<BoundButtons>("bound"); // key, 1 left or 2 right click
    QTest::addColumn<QList<int>>("locked");

    const int left = int(Id::Key_MouseLeftButton);
    const int right = int(Id::Key_MouseRightButton);
    QTest::newRow("defaults: the left button") << BoundButtons{} << QList<int>{left};
    QTest::newRow("right clicks left too: none") << BoundButtons{{right, 1}} << QList<int>{};
    QTest::newRow("left rebound, right clicks left: right")
        << BoundButtons{{left, 2}, {right, 1}} << QList<int>{right};
    QTest::newRow("no button clicks left: none") << BoundButtons{{left, 2}} << QList<int>{};
}

void KeyLayoutModelTest::mouseLeftClickLock()
{
    QFETCH(BoundButtons, bound);
    QFETCH(QList<int>, locked);

    const auto bindings = m_bench->bindings(m_bench->falcon);
    Profiles::KeyBindings::Bindings table;
    for (const auto &[key, action] : bound)
        table.insert(Id(key), action == 1 ? leftClick() : rightClick());
    bindings->setBindings(BindingLayer::Common, table);

    KeyLayoutModel model;
    model.setDevice(m_bench->falcon);
    model.setProfileController(m_bench->apc(m_bench->falcon));
    model.setEnabled(true);
    QVERIFY(model.rowCount() > 2);
    QList<int> got;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex at = model.index(row);
        QVERIFY(!at.data(KeyLayoutModel::KeyContentVisibleRole).toBool());
        if (at.data(KeyLayoutModel::KeyContentTypeRole).toInt() != KeyLayoutModel::Disabled)
            continue;
        got.append(at.data(KeyLayoutModel::KeyIdRole).toInt());
        QCOMPARE(at.data(KeyLayoutModel::HintTextRole).toString(),
                 QStringLiteral("You can not rebind this button without first assigning left click to another button"));
    }
    QCOMPARE(got, locked);
    bindings->setBindings(BindingLayer::Common, {});
}

void KeyLayoutModelTest::mouseButtonsShowWhatTheyDo_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QVariant>("binding"); // a Binding, or none
    QTest::addColumn<QString>("icon");

    const QVariant none;
    const QVariant atDefault = QVariant::fromValue(Binding{DefaultBinding{}});
    QTest::newRow("DPI button without binding") << int(Id::Key_MouseDPI) << none << "mouse/dpi.svg";
    QTest::newRow("right button at default") << int(Id::Key_MouseRightButton) << atDefault << "mouse/right-button.svg";
    QTest::newRow("wheel tilted left without binding") << int(Id::Key_MouseScrollLeft) << none
                                                       << "mouse/scroll-left.svg";
    QTest::newRow("DPI button bound: the binding's") << int(Id::Key_MouseDPI) << QVariant::fromValue(rightClick())
                                                     << "mouse/right-button.svg";
}

// The list has no caps: a button at its default shows what the mouse does
// with it by itself.
void KeyLayoutModelTest::mouseButtonsShowWhatTheyDo()
{
    QFETCH(int, key);
    QFETCH(QVariant, binding);
    QFETCH(QString, icon);

    const auto bindings = m_bench->bindings(m_bench->falcon);
    bindings->setBindings(BindingLayer::Common, {});
    if (binding.isValid())
        bindings->setBinding(BindingLayer::Common, Id(key), binding.value<Binding>());
    KeyLayoutModel model;
    model.setDevice(m_bench->falcon);
    model.setProfileController(m_bench->apc(m_bench->falcon));
    model.setEnabled(true);
    QVERIFY(rowOf(model, Id(key)) >= 0);
    const Shown got = shown(model, Id(key));
    QCOMPARE(got.type, int(KeyLayoutModel::Icon));
    QCOMPARE(got.content.toUrl(), QUrl(QStringLiteral("qrc:/qt/qml/Nv/Style/assets/icons/key_binding/") + icon));
    bindings->setBindings(BindingLayer::Common, {});
}

void KeyLayoutModelTest::oneBindingRefreshesOneRowOrAll()
{
    for (const DeviceControllerPtr &dev : {m_bench->kestrel, m_bench->falcon}) {
        KeyLayoutModel model;
        model.setDevice(dev);
        model.setProfileController(m_bench->apc(dev));
        model.setEnabled(true);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        const Id key = dev == m_bench->kestrel ? Id::Key_A : Id::Key_MouseRightButton;
        m_bench->bindings(dev)->setBinding(BindingLayer::Common, key, rightClick());
        QCOMPARE(changed.count(), 1);
        const int first = changed.first().at(0).toModelIndex().row();
        const int last = changed.first().at(1).toModelIndex().row();
        if (dev == m_bench->kestrel)
            QCOMPARE(QPair(first, last), QPair(rowOf(model, key), rowOf(model, key)));
        else
            QCOMPARE(QPair(first, last), QPair(0, model.rowCount() - 1));
        QCOMPARE(changed.first().at(2).value<QList<int>>(),
                 (QList<int>{KeyLayoutModel::KeyContentTypeRole, KeyLayoutModel::KeyContentRole,
                             KeyLayoutModel::HintTextRole}));
        m_bench->bindings(dev)->setBindings(BindingLayer::Common, {});
    }
}

void KeyLayoutModelTest::withoutKeyBindings()
{
    // The device set before its controller, and no controller at all: no
    // binding, no lock, never a broken invariant.
    for (const DeviceControllerPtr &dev : {m_bench->kestrel, m_bench->falcon}) {
        KeyLayoutModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setEnabled(true);
        model.setDevice(dev);
        const Id key = dev == m_bench->kestrel ? Id::Key_A : Id::Key_MouseLeftButton;
        const Shown got = shown(model, key);
        QCOMPARE(got.type, int(KeyLayoutModel::None));
        QVERIFY(!got.content.isValid());
        QVERIFY(got.hint.isEmpty());
        model.setProfileController(m_bench->apc(dev));
        if (dev == m_bench->falcon)
            QCOMPARE(shown(model, key).type, int(KeyLayoutModel::Disabled));
        model.setProfileController(nullptr);
        QCOMPARE(shown(model, key).type, int(KeyLayoutModel::None));
    }
}

void KeyLayoutModelTest::numpadPictures()
{
    const auto numpad = m_bench->numpad(m_bench->kestrel);
    QVERIFY(numpad);
    KeyLayoutModel model;
    model.setDevice(m_bench->kestrel);
    model.setProfileController(m_bench->apc(m_bench->kestrel));
    const Id key = Id::Key_NumpadImage0;
    QVERIFY(rowOf(model, key) >= 0);

    // A built-in picture is handed on, with the whole picture as its crop.
    const QUrl builtIn(QString::fromLatin1(Profiles::Numpad::kSolidFolder) + QStringLiteral("3.webp"));
    numpad->setImage(key, Profiles::Numpad::Image{Profiles::Numpad::SolidImage{builtIn}});
    QCOMPARE(shown(model, key).type, int(KeyLayoutModel::Image));
    QCOMPARE(shown(model, key).content.toUrl(), builtIn);
    QCOMPARE(model.index(rowOf(model, key)).data(KeyLayoutModel::ImageCropRectRole).toRectF(), QRectF(0, 0, 1, 1));

    // A profile's picture outside the stores: an empty URL and a warning.
    const QUrl outside = QUrl::fromLocalFile(QStringLiteral("/etc/passwd"));
    numpad->setImage(key, Profiles::Numpad::Image{Profiles::Numpad::CustomImage{outside, QRectF(0.25, 0, 0.5, 0.5)}});
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("outside the picture stores")));
    QCOMPARE(shown(model, key).content.toUrl(), QUrl());
    QCOMPARE(model.index(rowOf(model, key)).data(KeyLayoutModel::ImageCropRectRole).toRectF(),
             QRectF(0.25, 0, 0.5, 0.5));
    // On the FN layer the key is locked, its picture still named.
    model.setMode(FnLayer);
    QCOMPARE(shown(model, key).type, int(KeyLayoutModel::Disabled));
    numpad->setImage(key, Profiles::Numpad::Image{Profiles::Numpad::SolidImage{builtIn}});
    QCOMPARE(shown(model, key).content.toUrl(), builtIn);
}

void KeyLayoutModelTest::viewsAndUnplug()
{
    auto bench = std::make_unique<Bench>();
    QVERIFY(bench->open());
    KeyLayoutModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setDevice(bench->falcon);
    model.setProfileController(bench->apc(bench->falcon));
    model.setEnabled(true);
    // The mouse's picture offers two views, the default one current.
    QCOMPARE(model.layoutViewsModel()->count(), 2);
    QCOMPARE(model.layoutViewsModel()->currentIndex(), 0);
    const QList<Id> defaults = [&] {
        QList<Id> keys;
        for (int row = 0; row < model.rowCount(); ++row)
            keys.append(model.index(row).data(KeyLayoutModel::KeyIdRole).value<Id>());
        return keys;
    }();

    model.setLayoutView(ViewType::Bottom);
    QCOMPARE(model.layoutView(), ViewType::Bottom);
    QCOMPARE(model.layoutViewsModel()->currentIndex(), 1);
    QVERIFY(model.rowCount() > 0);
    // A key of the other view switches to it.
    Id bottomKey = Id::None;
    for (int row = 0; row < model.rowCount(); ++row) {
        if (model.index(row).data(KeyLayoutModel::ViewTypeRole).value<ViewType>() == ViewType::Bottom)
            bottomKey = model.index(row).data(KeyLayoutModel::KeyIdRole).value<Id>();
    }
    QVERIFY(bottomKey != Id::None);
    QSignalSpy views(&model, &KeyLayoutModel::layoutViewChanged);
    model.updateLayoutForKey(defaults.first());
    QCOMPARE(views.count(), 1);
    QCOMPARE(model.layoutView(), ViewType::Default);
    model.updateLayoutForKey(bottomKey);
    QCOMPARE(model.layoutView(), ViewType::Bottom);
    model.updateLayoutForKey(bottomKey);
    QCOMPARE(views.count(), 2);

    // Unplugged mid-use: the rows still answer (no device is no mouse); a
    // view chosen then is only recorded.
    bench->actualizers.clear();
    bench->kestrel.reset();
    bench->falcon.reset();
    bench->unplug();
    QTRY_VERIFY_WITH_TIMEOUT(!model.device(), 10000);
    for (int row = 0; row < model.rowCount(); ++row) {
        QVERIFY(model.index(row).data(KeyLayoutModel::KeyContentVisibleRole).toBool());
        model.index(row).data(KeyLayoutModel::KeyContentTypeRole);
        model.index(row).data(KeyLayoutModel::HintTextRole);
    }
    model.setLayoutView(ViewType::Default);
    QCOMPARE(model.layoutView(), ViewType::Default);
    model.updateLayoutForKey(Id::Key_MouseLeftButton);
    model.setDevice(nullptr);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.layoutViewsModel()->count(), 0);
}

void KeyLayoutModelTest::proxyFiltersByView()
{
    KeyLayoutModel model;
    model.setDevice(m_bench->falcon);
    KeyLayoutProxyModel proxy;
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy changed(&proxy, &KeyLayoutProxyModel::layoutViewChanged);
    proxy.setLayoutView(QVariant::fromValue(ViewType::Default));
    QCOMPARE(changed.count(), 1);
    proxy.setSourceModel(&model);
    const int defaults = proxy.rowCount();
    QVERIFY(defaults > 0 && defaults < model.rowCount() + 1);
    // QML hands numbers: 0 is the default view, no change.
    proxy.setLayoutView(0);
    QCOMPARE(changed.count(), 1);
    proxy.setLayoutView(1.0);
    QCOMPARE(changed.count(), 2);
    for (int row = 0; row < proxy.rowCount(); ++row)
        QCOMPARE(proxy.index(row, 0).data(KeyLayoutModel::ViewTypeRole).value<ViewType>(), ViewType::Bottom);
    proxy.setLayoutView(QVariant());
    QCOMPARE(changed.count(), 3);
    QCOMPARE(proxy.rowCount(), 0);
}

QTEST_GUILESS_MAIN(KeyLayoutModelTest)
#include "tst_keylayout_model.moc"
