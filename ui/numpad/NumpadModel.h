#pragma once

#include "keys/ids/DeviceKey.h"
#include "profiles/properties/numpad/NumpadImage.h"
#include "translations/ITranslatable.h"
#include "ui/numpad/ImageType.h"

#include <QObject>

#include <memory>
#include <optional>

namespace Profiles {
class ActiveProfileController;
class NumpadSubproperty;
} // namespace Profiles
namespace AssetsStorage {
class NumpadAssetsStorage;
}
namespace ToastNotifications {
class IToastNotificationsManager;
}

namespace Ui {
class ComboBoxModel;
}

namespace Ui::Numpad {

class AbstractImageModel;
class AbstractImageEditModel;

// The picture of the numpad key selected on the key-binding screen, from the
// active profile: a model of the stored picture, the kinds as tabs and an
// edit model for the image popup, whose submission stores the picture. Idle
// (no models, no tab) while no image key is selected or no profile holds
// numpad pictures for the device. GUI thread only.
class NumpadModel : public Translator::ITranslatable<QObject>
{
    Q_OBJECT
    Q_MOC_INCLUDE("ui/numpad/NumpadImageModels.h")
    Q_MOC_INCLUDE("ui/qmlutils/ComboBoxModel.h")
    Q_PROPERTY(Ui::ComboBoxModel *imageTypesModel READ imageTypesModel CONSTANT FINAL)
    Q_PROPERTY(Ui::Numpad::AbstractImageModel *imageModel READ imageModel NOTIFY imageModelChanged FINAL)
    Q_PROPERTY(Ui::Numpad::AbstractImageEditModel *imageEditModel READ imageEditModel NOTIFY imageEditModelChanged
                       FINAL)

public:
    // A picked picture the store refuses is told by a toast, where there
    // are `toasts`.
    NumpadModel(const std::shared_ptr<::AssetsStorage::NumpadAssetsStorage> &assets,
                const std::shared_ptr<::ToastNotifications::IToastNotificationsManager> &toasts = {},
                QObject *parent = nullptr);
    ~NumpadModel() override;

    [[nodiscard]] ComboBoxModel *imageTypesModel() const;
    [[nodiscard]] AbstractImageModel *imageModel() const;
    [[nodiscard]] AbstractImageEditModel *imageEditModel() const;

    void setProfileController(const std::shared_ptr<::Profiles::ActiveProfileController> &controller);
    [[nodiscard]] std::shared_ptr<::Profiles::ActiveProfileController> profileController() const;
    [[nodiscard]] DeviceKey::Id selectedKey() const;
    void setSelectedKey(DeviceKey::Id key);

    // The stored picture again, after the popup closed.
    Q_INVOKABLE void resetImageEditModel();
    // Every key back to its default picture.
    Q_INVOKABLE void resetImages();

    void retranslate() override;

signals:
    void imageModelChanged(Ui::Numpad::AbstractImageModel *model);
    void imageEditModelChanged(Ui::Numpad::AbstractImageEditModel *model);

public slots:
    void onProfileChanged();
    void onImageChanged(DeviceKey::Id key, const ::Profiles::Numpad::Image &image);
    void onImageTypeIndexChanged();

private:
    void fillImageTypes();
    void setSubproperty(const std::shared_ptr<::Profiles::NumpadSubproperty> &subproperty);
    void refreshModels();
    [[nodiscard]] std::optional<::Profiles::Numpad::Image> selectedImage() const;
    void updateImageModel(const ::Profiles::Numpad::Image &image);
    void updateImageEditModel(const ::Profiles::Numpad::Image &image);
    void setImageModel(std::unique_ptr<AbstractImageModel> model);
    void setImageEditModel(std::unique_ptr<AbstractImageEditModel> model);
    void onSubmitRequested();

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui::Numpad
