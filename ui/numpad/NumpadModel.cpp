#include "ui/numpad/NumpadModel.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "profiles/controllers/ActiveProfileController.h"
#include "profiles/properties/numpad/NumpadProperty.h"
#include "profiles/properties/numpad/NumpadSubproperty.h"
#include "services/assets/NumpadAssetsStorage.h"
#include "services/notifications/ToastNotifications.h"
#include "services/notifications/ToastNotifications.h"
#include "ui/numpad/NumpadImageModels.h"
#include "ui/qmlutils/ComboBoxModel.h"

#include <QMetaEnum>

NV_LOGGING_CATEGORY(lcNumpadModel, "ui.numpad.model")

namespace Ui::Numpad {

namespace {

using ProfileImageType = ::Profiles::Numpad::ImageType;

ImageType::EnumType toUiType(ProfileImageType type)
{
    switch (type) {
    case ProfileImageType::Custom: return ImageType::Custom;
    case ProfileImageType::Solid: return ImageType::Solid;
    case ProfileImageType::Black: return ImageType::Black;
    }
    NV_ASSERT(false, "Unhandled image type.");
    return ImageType::None;
}

ProfileImageType toProfileType(ImageType::EnumType type)
{
    switch (type) {
    case ImageType::Custom: return ProfileImageType::Custom;
    case ImageType::Solid: return ProfileImageType::Solid;
    case ImageType::Black: return ProfileImageType::Black;
    case ImageType::None: NV_ASSERT(false, "Invalid image type."); break;
    }
    NV_ASSERT(false, "Unhandled image type.");
    return ProfileImageType::Custom;
}

QString typeName(ImageType::EnumType type)
{
    static const QHash<ImageType::EnumType, const char *> data = {
        {ImageType::Custom, QT_TRANSLATE_NOOP("Ui::Numpad::NumpadModel", "Custom")},
        {ImageType::Solid, QT_TRANSLATE_NOOP("Ui::Numpad::NumpadModel", "Solid")},
        {ImageType::Black, QT_TRANSLATE_NOOP("Ui::Numpad::NumpadModel", "Black")},
    };
    const auto found = data.constFind(type);
    NV_ASSERT(found != data.cend(),
              QStringLiteral("Invalid image type enum: ")
                      + QLatin1String(QMetaEnum::fromType<ImageType::EnumType>().valueToKey(type)));
    return NumpadModel::tr(*found);
}

std::unique_ptr<AbstractImageModel> createImageModel(ProfileImageType type)
{
    switch (type) {
    case ProfileImageType::Custom: return std::make_unique<CustomImageModel>();
    case ProfileImageType::Solid: return std::make_unique<SolidImageModel>();
    case ProfileImageType::Black: return std::make_unique<BlackImageModel>();
    }
    return {};
}

std::unique_ptr<AbstractImageEditModel> createImageEditModel(
        ProfileImageType type, const std::shared_ptr<AssetsStorage::NumpadAssetsStorage> &storage)
{
    switch (type) {
    case ProfileImageType::Custom: return std::make_unique<CustomImageEditModel>(storage);
    case ProfileImageType::Solid: return std::make_unique<SolidImageEditModel>();
    case ProfileImageType::Black: return std::make_unique<BlackImageEditModel>();
    }
    return {};
}

} // namespace

struct NumpadModel::Impl
{
    std::weak_ptr<AssetsStorage::NumpadAssetsStorage> assetsStorage;
    std::weak_ptr<::Profiles::ActiveProfileController> controller;
    std::weak_ptr<::Profiles::NumpadSubproperty> subproperty;
    DeviceKey::Id selectedKey = DeviceKey::Id::None;
    // Destroyed backwards: the edit model first, the tabs last.
    std::unique_ptr<ComboBoxModel> imageTypesModel = std::make_unique<ComboBoxModel>();
    std::unique_ptr<AbstractImageModel> imageModel;
    std::unique_ptr<AbstractImageEditModel> imageEditModel;

    [[nodiscard]] std::shared_ptr<::Profiles::NumpadSubproperty> sub() const { return subproperty.lock(); }
    [[nodiscard]] bool isImageKeySelected() const
    {
        return selectedKey != DeviceKey::Id::None && sub()
               && ::Profiles::NumpadSubproperty::supportedKeys().contains(selectedKey);
    }
};

NumpadModel::NumpadModel(const std::shared_ptr<::AssetsStorage::NumpadAssetsStorage> &assets,
                         const std::shared_ptr<::ToastNotifications::IToastNotificationsManager> &toasts,
                         QObject *parent)
    : Translator::ITranslatable<QObject>(parent)
    , m_impl(std::make_unique<Impl>())
{
    impl().assetsStorage = assets;
    fillImageTypes();
    if (assets && toasts)
        connect(assets.get(), &::AssetsStorage::IAssetsStorage::assetRefused, this,
                [post = ::ToastNotifications::errorPoster(toasts)](const QUrl &, const QString &reason) { post(reason); });
}

NumpadModel::~NumpadModel() = default;

ComboBoxModel *NumpadModel::imageTypesModel() const
{
    return impl().imageTypesModel.get();
}

AbstractImageModel *NumpadModel::imageModel() const
{
    return impl().imageModel.get();
}

AbstractImageEditModel *NumpadModel::imageEditModel() const
{
    return impl().imageEditModel.get();
}

void NumpadModel::retranslate()
{
    fillImageTypes();
}

void NumpadModel::fillImageTypes()
{
    QList<ComboBoxModel::Data> entries;
    for (const ImageType::EnumType type : {ImageType::Custom, ImageType::Solid, ImageType::Black}) {
        ComboBoxModel::Data entry;
        entry.value = type;
        entry.name = typeName(type);
        entry.enabled = false;
        entries.append(entry);
    }
    ComboBoxModel *tabs = impl().imageTypesModel.get();
    const int current = tabs->currentValue();
    disconnect(tabs, nullptr, this, nullptr);
    tabs->resetData(entries);
    tabs->setCurrentValue(current);
    connect(tabs, &ComboBoxModel::currentIndexChanged, this, &NumpadModel::onImageTypeIndexChanged);
}

void NumpadModel::setProfileController(const std::shared_ptr<::Profiles::ActiveProfileController> &controller)
{
    const std::shared_ptr<::Profiles::ActiveProfileController> current = impl().controller.lock();
    if (current == controller)
        return;
    if (current)
        disconnect(current.get(), nullptr, this, nullptr);
    impl().controller = controller;
    if (controller)
        connect(controller.get(), &::Profiles::ActiveProfileController::changed, this, &NumpadModel::onProfileChanged);
    setSubproperty(controller ? controller->subproperty<::Profiles::NumpadProperty>() : nullptr);
}

std::shared_ptr<::Profiles::ActiveProfileController> NumpadModel::profileController() const
{
    return impl().controller.lock();
}

DeviceKey::Id NumpadModel::selectedKey() const
{
    return impl().selectedKey;
}

void NumpadModel::setSelectedKey(DeviceKey::Id key)
{
    if (impl().selectedKey == key)
        return;
    impl().selectedKey = key;
    refreshModels();
}

void NumpadModel::onProfileChanged()
{
    const std::shared_ptr<::Profiles::ActiveProfileController> apc = impl().controller.lock();
    if (!apc) {
        qCWarning(lcNumpadModel) << "Profile change without a controller, ignored.";
        return;
    }
    setSubproperty(apc->subproperty<::Profiles::NumpadProperty>());
}

void NumpadModel::setSubproperty(const std::shared_ptr<::Profiles::NumpadSubproperty> &subproperty)
{
    const std::shared_ptr<::Profiles::NumpadSubproperty> current = impl().sub();
    if (current == subproperty)
        return;
    if (current)
        disconnect(current.get(), nullptr, this, nullptr);
    impl().subproperty = subproperty;
    if (subproperty)
        connect(subproperty.get(), &::Profiles::NumpadSubproperty::imageChanged, this, &NumpadModel::onImageChanged);
    refreshModels();
}

std::optional<::Profiles::Numpad::Image> NumpadModel::selectedImage() const
{
    if (!impl().isImageKeySelected())
        return std::nullopt;
    return impl().sub()->image(impl().selectedKey);
}

void NumpadModel::refreshModels()
{
    if (const std::optional<::Profiles::Numpad::Image> image = selectedImage()) {
        impl().imageTypesModel->setCurrentValue(toUiType(image->type()));
        updateImageModel(*image);
        updateImageEditModel(*image);
        return;
    }
    impl().imageTypesModel->setCurrentValue(ImageType::None);
    setImageModel(nullptr);
    setImageEditModel(nullptr);
}

void NumpadModel::onImageChanged(DeviceKey::Id key, const ::Profiles::Numpad::Image &image)
{
    if (key != impl().selectedKey)
        return;
    impl().imageTypesModel->setCurrentValue(toUiType(image.type()));
    updateImageModel(image);
    updateImageEditModel(image);
}

void NumpadModel::onImageTypeIndexChanged()
{
    const int value = impl().imageTypesModel->currentValue();
    if (value <= ImageType::None)
        return;
    const ProfileImageType type = toProfileType(ImageType::EnumType(value));
    std::unique_ptr<AbstractImageEditModel> model = createImageEditModel(type, impl().assetsStorage.lock());
    NV_ASSERT(model, "Unhandled image type.");
    model->setImage(::Profiles::NumpadSubproperty::defaultImage(type));
    setImageEditModel(std::move(model));
}

void NumpadModel::resetImageEditModel()
{
    if (const std::optional<::Profiles::Numpad::Image> image = selectedImage()) {
        impl().imageTypesModel->setCurrentValue(toUiType(image->type()));
        updateImageEditModel(*image);
        return;
    }
    impl().imageTypesModel->setCurrentValue(ImageType::None);
    setImageEditModel(nullptr);
}

void NumpadModel::resetImages()
{
    if (const std::shared_ptr<::Profiles::NumpadSubproperty> sub = impl().sub())
        sub->resetToDefaults();
}

void NumpadModel::updateImageModel(const ::Profiles::Numpad::Image &image)
{
    if (impl().imageModel && impl().imageModel->imageType() == image.type()) {
        impl().imageModel->setImage(image);
        return;
    }
    std::unique_ptr<AbstractImageModel> model = createImageModel(image.type());
    NV_ASSERT(model, "Unhandled image type.");
    model->setImage(image);
    setImageModel(std::move(model));
}

void NumpadModel::updateImageEditModel(const ::Profiles::Numpad::Image &image)
{
    if (impl().imageEditModel && impl().imageEditModel->imageType() == image.type()) {
        impl().imageEditModel->setImage(image);
        return;
    }
    std::unique_ptr<AbstractImageEditModel> model = createImageEditModel(image.type(), impl().assetsStorage.lock());
    NV_ASSERT(model, "Unhandled image type.");
    model->setImage(image);
    setImageEditModel(std::move(model));
}

void NumpadModel::setImageModel(std::unique_ptr<AbstractImageModel> model)
{
    if (model.get() == impl().imageModel.get())
        return;
    // Bindings move to the new object before the old one goes.
    std::unique_ptr<AbstractImageModel> old = std::exchange(impl().imageModel, std::move(model));
    emit imageModelChanged(impl().imageModel.get());
}

void NumpadModel::setImageEditModel(std::unique_ptr<AbstractImageEditModel> model)
{
    if (model.get() == impl().imageEditModel.get())
        return;
    if (impl().imageEditModel)
        disconnect(impl().imageEditModel.get(), nullptr, this, nullptr);
    std::unique_ptr<AbstractImageEditModel> old = std::exchange(impl().imageEditModel, std::move(model));
    if (impl().imageEditModel)
        connect(impl().imageEditModel.get(), &AbstractImageEditModel::submitRequested, this,
                &NumpadModel::onSubmitRequested);
    emit imageEditModelChanged(impl().imageEditModel.get());
}

void NumpadModel::onSubmitRequested()
{
    // What an open popup sends after its device or key went is dropped.
    const std::shared_ptr<::Profiles::NumpadSubproperty> sub = impl().sub();
    if (!sub) {
        qCWarning(lcNumpadModel) << "Subproperty is not available, picture not stored.";
        return;
    }
    if (!impl().imageEditModel) {
        qCWarning(lcNumpadModel) << "Image model is not available, picture not stored.";
        return;
    }
    if (!impl().isImageKeySelected()) {
        qCWarning(lcNumpadModel) << "No numpad image key selected, picture not stored:" << impl().selectedKey;
        return;
    }
    sub->setImage(impl().selectedKey, impl().imageEditModel->image());
}

} // namespace Ui::Numpad
