#pragma once

#include "devices/abstraction/DeviceController.h"
#include "devices/types/DeviceLayout.h"
#include "keys/ids/DeviceKey.h"
#include "translations/ITranslatable.h"
#include "ui/keybinding/KeyBindingEnums.h"

#include <QAbstractListModel>
#include <QSortFilterProxyModel>
#include <QVariant>

#include <memory>

namespace Profiles {
class ActiveProfileController;
}

namespace Ui {
class ComboBoxModel;
}

namespace Ui::DeviceLayout {
class DeviceLayoutModel;
}

namespace Ui::KeyLayout {

// The active device's keys as the key-binding screens draw them: one row per
// key outline of the picture's current view, sorted by key, with what the
// active profile binds it to, how its tile shows that, and its hint. Reads the
// profile on every look; never writes a profile or the device.
class KeyLayoutModel : public Translator::ITranslatable<QAbstractListModel>
{
    Q_OBJECT
    Q_MOC_INCLUDE("ui/devicelayout/DeviceLayoutModel.h")
    Q_MOC_INCLUDE("ui/qmlutils/ComboBoxModel.h")
    Q_PROPERTY(Ui::DeviceLayout::DeviceLayoutModel *layoutModel READ layoutModel CONSTANT FINAL)
    Q_PROPERTY(Ui::KeyBinding::KeyBindingMode::EnumType mode READ mode WRITE setMode NOTIFY modeChanged FINAL)
    Q_PROPERTY(DeviceProtocol::DeviceLayout::ViewType layoutView READ layoutView WRITE setLayoutView NOTIFY
                   layoutViewChanged FINAL)
    Q_PROPERTY(Ui::ComboBoxModel *layoutViewsModel READ layoutViewsModel CONSTANT FINAL)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged FINAL)

public:
    enum KeyContentType {
        None = 0,
        Disabled = 1,
        Icon = 2,
        Image = 3,
        PreSelected = 4,
        Text = 5,
    };
    Q_ENUM(KeyContentType)

    enum Role {
        KeyIdRole = Qt::UserRole + 1,
        KeyContentRole,
        KeyContentTypeRole,
        KeyContentVisibleRole,
        // Unnamed: only the proxy reads it.
        ViewTypeRole,
        KeyNameRole,
        ImageCropRectRole,
        HintTextRole,
        SvgHelperRole,
    };

    explicit KeyLayoutModel(QObject *parent = nullptr);
    ~KeyLayoutModel() override;

    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    // A role it does not serve (Qt's own ones) gives an invalid value.
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] DeviceLayout::DeviceLayoutModel *layoutModel() const;
    [[nodiscard]] ComboBoxModel *layoutViewsModel() const;
    [[nodiscard]] KeyBinding::KeyBindingModeEnum mode() const;
    // Macros keeps what was shown.
    void setMode(KeyBinding::KeyBindingModeEnum mode);
    [[nodiscard]] bool enabled() const;
    void setEnabled(bool enabled);
    [[nodiscard]] DeviceProtocol::DeviceLayout::ViewType layoutView() const;
    // Without a device the view is kept for the next one.
    void setLayoutView(DeviceProtocol::DeviceLayout::ViewType view);

    void setDevice(const DeviceControllerPtr &dev);
    void setProfileController(const std::shared_ptr<::Profiles::ActiveProfileController> &controller);
    // What was given last, while it exists.
    [[nodiscard]] DeviceControllerPtr device() const;
    [[nodiscard]] std::shared_ptr<::Profiles::ActiveProfileController> profileController() const;

    void retranslate() override;

public slots:
    // Shows the view on which the key is drawn.
    void updateLayoutForKey(DeviceKey::Id key);

signals:
    void modeChanged();
    void enabledChanged();
    void layoutViewChanged(DeviceProtocol::DeviceLayout::ViewType view);

private slots:
    void onProfileAboutToChange();
    void onProfileChanged();
    void onDeviceLayoutChanged();
    void onKeyBindingsChanged();
    void onKeyBindingChanged(DeviceKey::Id keyId);
    void onKeyImageChanged(DeviceKey::Id keyId);

private:
    bool changeLayoutView(DeviceProtocol::DeviceLayout::ViewType view);
    void applyLayout();
    void rebuildLayoutViews();
    void refreshRows(int first, int last, const QList<int> &roles);

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

// The rows of one view of the picture.
class KeyLayoutProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(QVariant layoutView READ layoutView WRITE setLayoutView NOTIFY layoutViewChanged FINAL)

public:
    explicit KeyLayoutProxyModel(QObject *parent = nullptr);
    ~KeyLayoutProxyModel() override;

    [[nodiscard]] QVariant layoutView() const;
    // Null passes no row; a number equal to a view passes that view.
    void setLayoutView(const QVariant &view);

signals:
    void layoutViewChanged();

protected:
    [[nodiscard]] bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QVariant m_layoutView;
};

} // namespace Ui::KeyLayout
