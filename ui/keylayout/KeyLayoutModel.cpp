#include "ui/keylayout/KeyLayoutModel.h"

#include "devices/abstraction/BindingTypes.h"
#include "devices/abstraction/IDeviceInfo.h"
#include "devices/abstraction/IDeviceLayout.h"
#include "devices/abstraction/IMediaDockModule.h"
#include "devices/abstraction/INumpadModule.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "keys/names/AssetsProvider.h"
#include "keys/names/KeyNames.h"
#include "keys/names/NamesProvider.h"
#include "profiles/controllers/ActiveProfileController.h"
#include "profiles/properties/bindings/KeyBindingsProperty.h"
#include "profiles/properties/bindings/KeyBindingsSubproperty.h"
#include "profiles/properties/numpad/NumpadProperty.h"
#include "profiles/properties/numpad/NumpadSubproperty.h"
#include "rendering/svg/SvgPainterHelper.h"
#include "services/assets/PictureSource.h"
#include "ui/devicelayout/DeviceLayoutModel.h"
#include "ui/qmlutils/ComboBoxModel.h"

#include <QPointer>
#include <QSet>

#include <algorithm>

NV_LOGGING_CATEGORY(lcKeyLayoutModel, "ui.key_layout.model")

namespace Ui::KeyLayout {

using DeviceManifest::FeatureId;
using DeviceProtocol::DeviceLayout::ViewType;
using KeyBinding::KeyBindingMode::FnLayer;
using KeyBinding::KeyBindingMode::Macros;
using KeyBinding::KeyBindingMode::Remap;
namespace Bindings = DeviceProtocol::Bindings;

namespace {

// Views as QML hands them: the enumeration, an integer or a real alike.
bool sameView(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    if (a == b)
        return true;
    bool aNumber = false;
    bool bNumber = false;
    const double x = a.toDouble(&aNumber);
    const double y = b.toDouble(&bNumber);
    return aNumber && bNumber && x == y;
}

struct KeyData
{
    std::shared_ptr<SvgUtils::SvgPainterHelper> svgHelper;
    ViewType view = ViewType::Default;
};

QString notFound(DeviceKey::Id id)
{
    QString text;
    QDebug(&text).nospace() << "Key " << id << " not found";
    return text;
}

bool isLeftClick(const Bindings::Binding &binding)
{
    const auto *mouse = std::get_if<Bindings::MouseButtonBinding>(&binding.impl);
    return mouse && mouse->action == Bindings::MouseButtonAction::LeftBtn;
}

} // namespace

struct KeyLayoutModel::Impl
{
    std::weak_ptr<::Profiles::ActiveProfileController> profileController;
    QList<DeviceKey::Id> keysOrder;
    QHash<DeviceKey::Id, KeyData> keysData;
    std::weak_ptr<DeviceController> device;
    bool hadDevice = false;
    KeyBinding::KeyBindingModeEnum mode = Remap;
    bool enabled = false;
    DeviceLayout::DeviceLayoutModel layoutModel;
    ComboBoxModel layoutViewsModel;
    ViewType layoutView = ViewType::Default;
    QList<QMetaObject::Connection> connections;
    // The subproperties connected to, so that they are let go of again.
    QPointer<QObject> bindingsSource;
    QPointer<QObject> numpadSource;
    // Pictures refused once are warned about once.
    mutable QSet<QUrl> refusedPictures;

    [[nodiscard]] std::shared_ptr<::Profiles::KeyBindingsSubproperty> keyBindings() const
    {
        const auto controller = profileController.lock();
        return controller ? controller->subproperty<::Profiles::KeyBindingsProperty>() : nullptr;
    }
    [[nodiscard]] std::shared_ptr<::Profiles::NumpadSubproperty> numpad() const
    {
        const auto controller = profileController.lock();
        return controller ? controller->subproperty<::Profiles::NumpadProperty>() : nullptr;
    }
    [[nodiscard]] Bindings::BindingLayer layer() const
    {
        return mode == FnLayer ? Bindings::BindingLayer::Fn1 : Bindings::BindingLayer::Common;
    }
    // Without key bindings in the profile a key has no binding.
    [[nodiscard]] std::optional<Bindings::Binding> binding(Bindings::BindingLayer in, DeviceKey::Id key) const
    {
        const auto sub = keyBindings();
        return sub ? sub->binding(in, key) : std::nullopt;
    }
    [[nodiscard]] bool isNumpadImageKey(DeviceKey::Id key) const
    {
        return numpad() && ::Profiles::NumpadSubproperty::supportedKeys().contains(key);
    }
    // No device is no mouse.
    [[nodiscard]] bool isMouseDevice() const
    {
        const DeviceControllerPtr dev = device.lock();
        if (!dev || !dev->protocol())
            return false;
        const auto info =
            std::dynamic_pointer_cast<DeviceProtocol::IDeviceInfo>(dev->protocol()->feature(FeatureId::DeviceInfo));
        return info && info->deviceType() == DeviceProtocol::DeviceInfo::DeviceType::Mouse;
    }
    // A mouse's list has no key cap to show: a button at its default (no
    // binding of its own, or the default one) shows what the mouse does
    // with it by itself. Empty for every other key and device.
    [[nodiscard]] QUrl ownFunctionIcon(DeviceKey::Id key, const std::optional<Bindings::Binding> &bound) const
    {
        if ((bound && !Bindings::isDefault(*bound)) || !keyBindings() || !isMouseDevice())
            return {};
        return ::Profiles::KeyBindings::AssetsProvider::mouseKeyIcon(key);
    }
    // What the device's keys are named by.
    [[nodiscard]] DeviceProtocol::DeviceLayout::VisualLayout visualLayout() const
    {
        const DeviceControllerPtr dev = device.lock();
        return DeviceProtocol::visualLayoutOf(dev ? dev->protocol() : nullptr);
    }
    [[nodiscard]] bool isLeftClickKey(DeviceKey::Id key) const
    {
        if (const auto found = binding(Bindings::BindingLayer::Common, key))
            return isLeftClick(*found);
        return key == DeviceKey::Id::Key_MouseLeftButton;
    }
    // The one button left that clicks left keeps that.
    [[nodiscard]] bool isLastLeftClickKey(DeviceKey::Id key) const
    {
        const auto sub = keyBindings();
        if (!sub || !isLeftClickKey(key))
            return false;
        ::Profiles::KeyBindings::Bindings common = sub->bindings(Bindings::BindingLayer::Common);
        common.remove(key);
        if (std::any_of(common.cbegin(), common.cend(), isLeftClick))
            return false;
        if (key != DeviceKey::Id::Key_MouseLeftButton && !common.contains(DeviceKey::Id::Key_MouseLeftButton))
            return false;
        return true;
    }
    [[nodiscard]] QString bindingText(DeviceKey::Id key) const
    {
        const auto found = binding(layer(), key);
        return found ? ::Profiles::KeyBindings::NamesProvider::bindingName(*found, visualLayout()) : QString();
    }
    // A picture the profile names, handed on only when the numpad store
    // would read it.
    [[nodiscard]] QUrl admittedPicture(const QUrl &source) const
    {
        if (source.isEmpty() || AssetsStorage::admitsPicture(source, AssetsStorage::PictureFolders::numpadStore()))
            return source;
        if (!refusedPictures.contains(source)) {
            refusedPictures.insert(source);
            qCWarning(lcKeyLayoutModel).noquote() << "Numpad key picture outside the picture stores, not shown:"
                                                  << source.toDisplayString();
        }
        return {};
    }
};

KeyLayoutModel::KeyLayoutModel(QObject *parent)
    : Translator::ITranslatable<QAbstractListModel>(parent)
    , m_impl(std::make_unique<Impl>())
{
    connect(&impl().layoutModel, &DeviceLayout::DeviceLayoutModel::layoutChanged, this,
            &KeyLayoutModel::onDeviceLayoutChanged);
}

KeyLayoutModel::~KeyLayoutModel() = default;

int KeyLayoutModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(impl().keysOrder.size());
}

QVariant KeyLayoutModel::data(const QModelIndex &index, int role) const
{
    NV_ASSERT(index.row() >= 0 && index.row() < rowCount(), QString());
    NV_ASSERT(impl().keysData.size() == impl().keysOrder.size(), QString());
    const DeviceKey::Id key = impl().keysOrder.at(index.row());
    const auto found = impl().keysData.constFind(key);
    NV_ASSERT(found != impl().keysData.end(), notFound(key));
    const Impl &d = impl();

    switch (role) {
    case KeyIdRole:
        return QVariant::fromValue(key);
    case KeyContentRole: {
        if (d.isNumpadImageKey(key)) {
            const ::Profiles::Numpad::Image image = d.numpad()->image(key);
            const QUrl source = std::visit([](const auto &picture) { return picture.source; }, image.impl);
            return d.admittedPicture(source);
        }
        const auto binding = d.binding(d.layer(), key);
        if (const QUrl own = d.ownFunctionIcon(key, binding); !own.isEmpty())
            return own;
        if (!binding)
            return {};
        const auto asset = ::Profiles::KeyBindings::AssetsProvider::bindingAsset(*binding, d.visualLayout());
        if (asset.type == ::Profiles::KeyBindings::AssetsProvider::Asset::Type::Icon)
            return asset.value.toUrl();
        return asset.value.toString();
    }
    case KeyContentTypeRole: {
        if (d.isNumpadImageKey(key))
            return int(d.mode == Remap ? Image : Disabled);
        if (!d.enabled)
            return int(None);
        if (d.isMouseDevice()) {
            if (d.isLastLeftClickKey(key))
                return int(Disabled);
        } else if (d.mode == FnLayer) {
            if (key == DeviceKey::Id::Key_R || key == DeviceKey::Id::Key_PauseBreak)
                return int(Disabled);
            if (key == DeviceKey::Id::Key_Fn)
                return int(PreSelected);
        } else if (key == DeviceKey::Id::Key_Fn) {
            return int(Disabled);
        }
        const auto binding = d.binding(d.layer(), key);
        if (!d.ownFunctionIcon(key, binding).isEmpty())
            return int(Icon);
        if (!binding)
            return int(None);
        return int(Bindings::bindingFunction(*binding) == Bindings::BindingFunction::StandardKey ? Text : Icon);
    }
    case KeyContentVisibleRole:
        return !d.isMouseDevice();
    case ViewTypeRole:
        return QVariant::fromValue(found->view);
    case KeyNameRole:
        return DeviceKey::layoutDescription(key, d.visualLayout());
    case ImageCropRectRole: {
        if (!d.isNumpadImageKey(key))
            return QRectF(0, 0, 0, 0);
        const ::Profiles::Numpad::Image image = d.numpad()->image(key);
        if (const auto *custom = std::get_if<::Profiles::Numpad::CustomImage>(&image.impl))
            return custom->cropRect;
        return QRectF(0, 0, 1, 1);
    }
    case HintTextRole:
        if (d.isMouseDevice()) {
            if (d.isLastLeftClickKey(key))
                return tr("You can not rebind this button without first assigning left click to another button");
            return d.bindingText(key);
        }
        if (d.mode == Remap && key == DeviceKey::Id::Key_Fn)
            return tr("Fn is a system key. To use Fn functions, go to the Fn Layer section");
        if (d.mode == FnLayer && key == DeviceKey::Id::Key_R)
            return tr("Press and Hold FN+R for 5 seconds to reset the device to factory default");
        if (d.mode == FnLayer && key == DeviceKey::Id::Key_PauseBreak)
            return tr("Toggle Game Mode ON/OFF");
        return d.bindingText(key);
    case SvgHelperRole:
        return QVariant::fromValue(found->svgHelper.get());
    }
    return {};
}

QHash<int, QByteArray> KeyLayoutModel::roleNames() const
{
    return {{KeyIdRole, "keyId"},
            {KeyContentRole, "keyContent"},
            {KeyContentTypeRole, "keyContentType"},
            {KeyContentVisibleRole, "keyContentVisible"},
            {KeyNameRole, "keyName"},
            {ImageCropRectRole, "imageCropRect"},
            {HintTextRole, "hintText"},
            {SvgHelperRole, "svgHelper"}};
}

DeviceLayout::DeviceLayoutModel *KeyLayoutModel::layoutModel() const
{
    return &m_impl->layoutModel;
}

ComboBoxModel *KeyLayoutModel::layoutViewsModel() const
{
    return &m_impl->layoutViewsModel;
}

KeyBinding::KeyBindingModeEnum KeyLayoutModel::mode() const
{
    return impl().mode;
}

void KeyLayoutModel::setMode(KeyBinding::KeyBindingModeEnum mode)
{
    if (mode == impl().mode || mode == Macros)
        return;
    impl().mode = mode;
    emit modeChanged();
    onKeyBindingsChanged();
}

bool KeyLayoutModel::enabled() const
{
    return impl().enabled;
}

void KeyLayoutModel::setEnabled(bool enabled)
{
    if (enabled == impl().enabled)
        return;
    impl().enabled = enabled;
    emit enabledChanged();
    onKeyBindingsChanged();
}

ViewType KeyLayoutModel::layoutView() const
{
    return impl().layoutView;
}

void KeyLayoutModel::setLayoutView(ViewType view)
{
    if (changeLayoutView(view))
        applyLayout();
}

void KeyLayoutModel::updateLayoutForKey(DeviceKey::Id key)
{
    if (changeLayoutView(impl().layoutModel.viewTypeForKey(key)))
        applyLayout();
}

DeviceControllerPtr KeyLayoutModel::device() const
{
    return impl().device.lock();
}

std::shared_ptr<::Profiles::ActiveProfileController> KeyLayoutModel::profileController() const
{
    return impl().profileController.lock();
}

void KeyLayoutModel::setDevice(const DeviceControllerPtr &dev)
{
    // A device that went is not the none that comes after it: its picture goes.
    if (impl().device.lock() == dev && (dev || !impl().hadDevice))
        return;
    for (const QMetaObject::Connection &connection : std::as_const(impl().connections))
        disconnect(connection);
    impl().connections.clear();
    impl().device = dev;
    impl().hadDevice = bool(dev);

    const DeviceProtocol::IProtocolPtr protocol = dev ? dev->protocol() : nullptr;
    if (!protocol || !protocol->hasFeature(FeatureId::DeviceLayout)) {
        impl().layoutModel.resetLayout();
        return;
    }
    if (auto dock = std::dynamic_pointer_cast<DeviceProtocol::IMediaDockModule>(protocol->feature(FeatureId::MediaDock)))
        impl().connections.append(connect(dock.get(), &DeviceProtocol::IMediaDockModule::positionChanged, this,
                                          &KeyLayoutModel::applyLayout));
    if (auto numpad = std::dynamic_pointer_cast<DeviceProtocol::INumpadModule>(protocol->feature(FeatureId::Numpad)))
        impl().connections.append(connect(numpad.get(), &DeviceProtocol::INumpadModule::positionChanged, this,
                                          &KeyLayoutModel::applyLayout));
    applyLayout();
}

void KeyLayoutModel::setProfileController(const std::shared_ptr<::Profiles::ActiveProfileController> &controller)
{
    const auto current = impl().profileController.lock();
    if (current == controller)
        return;
    onProfileAboutToChange();
    if (current)
        current->disconnect(this);
    impl().profileController = controller;
    if (controller) {
        connect(controller.get(), &::Profiles::ActiveProfileController::aboutToChange, this,
                &KeyLayoutModel::onProfileAboutToChange);
        connect(controller.get(), &::Profiles::ActiveProfileController::changed, this,
                &KeyLayoutModel::onProfileChanged);
    }
    onProfileChanged();
}

void KeyLayoutModel::retranslate()
{
    // Buttons without a legend are named in words of the interface, and so
    // are some of the bindings' texts.
    refreshRows(0, rowCount() - 1, {KeyNameRole, KeyContentRole, HintTextRole});
}

void KeyLayoutModel::onProfileAboutToChange()
{
    if (impl().bindingsSource)
        impl().bindingsSource->disconnect(this);
    if (impl().numpadSource)
        impl().numpadSource->disconnect(this);
    impl().bindingsSource = nullptr;
    impl().numpadSource = nullptr;
}

void KeyLayoutModel::onProfileChanged()
{
    if (!impl().profileController.lock()) {
        // Whatever the rows showed of the last profile is gone.
        refreshRows(0, rowCount() - 1, {KeyContentTypeRole, KeyContentRole, ImageCropRectRole, HintTextRole});
        return;
    }
    if (const auto bindings = impl().keyBindings()) {
        connect(bindings.get(), &::Profiles::KeyBindingsSubproperty::bindingChanged, this,
                [this](Bindings::BindingLayer, DeviceKey::Id key, const Bindings::Binding &) {
                    onKeyBindingChanged(key);
                });
        connect(bindings.get(), &::Profiles::KeyBindingsSubproperty::bindingsChanged, this,
                &KeyLayoutModel::onKeyBindingsChanged);
        impl().bindingsSource = bindings.get();
    }
    if (const auto numpad = impl().numpad()) {
        connect(numpad.get(), &::Profiles::NumpadSubproperty::imageChanged, this,
                [this](DeviceKey::Id key, const ::Profiles::Numpad::Image &) { onKeyImageChanged(key); });
        impl().numpadSource = numpad.get();
    }
    refreshRows(0, rowCount() - 1, {KeyContentTypeRole, KeyContentRole, ImageCropRectRole, HintTextRole});
}

void KeyLayoutModel::onDeviceLayoutChanged()
{
    beginResetModel();
    impl().keysData.clear();
    impl().keysOrder.clear();
    const QHash<DeviceKey::Id, DeviceLayout::KeyShape> keys = impl().layoutModel.keys();
    for (auto entry = keys.cbegin(); entry != keys.cend(); ++entry) {
        const auto *svg = std::get_if<SvgUtils::SvgGeometry>(&entry.value().shape);
        if (!svg)
            continue;
        impl().keysOrder.append(entry.key());
        impl().keysData.insert(entry.key(), KeyData{std::make_shared<SvgUtils::SvgPainterHelper>(*svg),
                                                    impl().layoutModel.viewTypeForKey(entry.key())});
    }
    std::sort(impl().keysOrder.begin(), impl().keysOrder.end());
    endResetModel();
    rebuildLayoutViews();
}

void KeyLayoutModel::onKeyBindingsChanged()
{
    refreshRows(0, rowCount() - 1, {KeyContentTypeRole, KeyContentRole, HintTextRole});
}

void KeyLayoutModel::onKeyBindingChanged(DeviceKey::Id keyId)
{
    const int row = int(impl().keysOrder.indexOf(keyId));
    if (row < 0)
        return;
    // On a mouse another button's lock may change with this one.
    if (impl().isMouseDevice())
        onKeyBindingsChanged();
    else
        refreshRows(row, row, {KeyContentTypeRole, KeyContentRole, HintTextRole});
}

void KeyLayoutModel::onKeyImageChanged(DeviceKey::Id keyId)
{
    const int row = int(impl().keysOrder.indexOf(keyId));
    if (row >= 0)
        refreshRows(row, row, {KeyContentRole, ImageCropRectRole});
}

bool KeyLayoutModel::changeLayoutView(ViewType view)
{
    if (view == impl().layoutView)
        return false;
    impl().layoutView = view;
    impl().layoutViewsModel.setCurrentValue(int(view));
    emit layoutViewChanged(view);
    return true;
}

void KeyLayoutModel::applyLayout()
{
    // A view chosen after the device went is kept for the next one.
    const DeviceControllerPtr dev = impl().device.lock();
    if (!dev)
        return;
    impl().layoutModel.setLayout(dev, DeviceProtocol::DeviceLayout::KeyBinding, impl().layoutView);
}

void KeyLayoutModel::rebuildLayoutViews()
{
    const QHash<ViewType, QUrl> icons = impl().layoutModel.viewTypeIcons();
    QList<ComboBoxModel::Data> entries;
    for (auto it = icons.cbegin(); it != icons.cend(); ++it) {
        ComboBoxModel::Data entry;
        entry.value = int(it.key());
        entry.icon = it.value();
        entry.enabled = false;
        entries.append(entry);
    }
    std::sort(entries.begin(), entries.end(),
              [](const ComboBoxModel::Data &a, const ComboBoxModel::Data &b) { return a.value < b.value; });
    const bool any = !entries.isEmpty();
    impl().layoutViewsModel.resetData(std::move(entries));
    if (any)
        impl().layoutViewsModel.setCurrentValue(int(impl().layoutView));
}

void KeyLayoutModel::refreshRows(int first, int last, const QList<int> &roles)
{
    if (first > last || first < 0)
        return;
    emit dataChanged(index(first), index(last), roles);
}

KeyLayoutProxyModel::KeyLayoutProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
}

KeyLayoutProxyModel::~KeyLayoutProxyModel() = default;

QVariant KeyLayoutProxyModel::layoutView() const
{
    return m_layoutView;
}

void KeyLayoutProxyModel::setLayoutView(const QVariant &view)
{
    if (sameView(view, m_layoutView))
        return;
    m_layoutView = view;
    emit layoutViewChanged();
    if (sourceModel())
        invalidateFilter();
}

bool KeyLayoutProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    if (m_layoutView.isNull() || !sourceModel())
        return false;
    const QModelIndex source = sourceModel()->index(sourceRow, 0, QModelIndex());
    return sameView(sourceModel()->data(source, KeyLayoutModel::ViewTypeRole), m_layoutView);
}

} // namespace Ui::KeyLayout
