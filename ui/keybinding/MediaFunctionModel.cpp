#include "ui/keybinding/MediaFunctionModel.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "keys/names/AssetsProvider.h"
#include "keys/names/NamesProvider.h"
#include "ui/keybinding/ActionGrid.h"
#include "ui/qmlutils/ComboBoxModel.h"

NV_STATIC_LOGGING_CATEGORY(lcMediaFunc, "ui.key_binding.media_func_model")

using Ui::KeyBinding::IAudioOutputsSource;

struct AvailableAudioOutListModel::Impl
{
    std::unique_ptr<IAudioOutputsSource> source;
    QList<IAudioOutputsSource::Output> entries;
};

AvailableAudioOutListModel::AvailableAudioOutListModel(std::unique_ptr<IAudioOutputsSource> source, QObject *parent)
    : QAbstractListModel(parent)
    , m_impl(std::make_unique<Impl>())
{
    impl().source = source ? std::move(source) : Ui::KeyBinding::makeSystemAudioOutputsSource();
    connect(impl().source.get(), &IAudioOutputsSource::outputsChanged, this, [this] {
        beginResetModel();
        reload();
        endResetModel();
    });
    reload();
}

AvailableAudioOutListModel::~AvailableAudioOutListModel() = default;

int AvailableAudioOutListModel::rowCount(const QModelIndex &) const
{
    return int(impl().entries.size());
}

QVariant AvailableAudioOutListModel::data(const QModelIndex &index, int role) const
{
    if (index.row() < 0 || index.row() >= rowCount())
        return {};
    const IAudioOutputsSource::Output &entry = impl().entries.at(index.row());
    switch (role) {
    case NameRole:
        return entry.description;
    case IdRole:
        return entry.id;
    default:
        return {};
    }
}

QHash<int, QByteArray> AvailableAudioOutListModel::roleNames() const
{
    return {{NameRole, "nameRole"}, {IdRole, "idRole"}};
}

void AvailableAudioOutListModel::reload()
{
    impl().entries = impl().source->outputs();
}

namespace Ui::KeyBinding {

using namespace DeviceProtocol::Bindings;
using ::Profiles::KeyBindings::AssetsProvider;
using ::Profiles::KeyBindings::NamesProvider;

struct MediaFunctionModel::Impl
{
    explicit Impl(const QList<MediaAction> &offered, std::unique_ptr<IAudioOutputsSource> source)
        : actions(offered)
        , audioOutputsModel(std::move(source))
    {
    }

    QList<MediaAction> actions;
    MediaAction action = MediaAction::None;
    QByteArray audioDeviceId;
    bool audioOutputVisible = false;
    ComboBoxModel actionsModel;
    AvailableAudioOutListModel audioOutputsModel;
};

MediaFunctionModel::MediaFunctionModel(const QList<MediaAction> &actions, std::unique_ptr<IAudioOutputsSource> source,
                                       QObject *parent)
    : AbstractFunctionModel(parent)
    , m_impl(std::make_unique<Impl>(actions, std::move(source)))
{
    fillActionsModel();
}

MediaFunctionModel::~MediaFunctionModel() = default;

QAbstractListModel *MediaFunctionModel::actionsModel() const
{
    return &m_impl->actionsModel;
}

QAbstractListModel *MediaFunctionModel::audioOutputsModel() const
{
    return &m_impl->audioOutputsModel;
}

QByteArray MediaFunctionModel::audioOutput() const
{
    return impl().audioDeviceId;
}

void MediaFunctionModel::setAudioOutput(const QByteArray &id)
{
    Impl &d = impl();
    const bool differs = id != d.audioDeviceId;
    if (differs) {
        d.audioDeviceId = id;
        emit audioOutputChanged();
    }
    // While SpecificSound is shown, choosing the output still stored commits
    // it too: after another action and back the key holds that other action.
    if (differs || (d.action == MediaAction::SpecificSound && !id.isEmpty()))
        emit changed();
}

bool MediaFunctionModel::audioOutputVisible() const
{
    return impl().audioOutputVisible;
}

void MediaFunctionModel::retranslate()
{
    fillActionsModel();
}

QUrl MediaFunctionModel::componentUrl() const
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Nv/KeyBinding/qml/functions/MediaFunctionView.qml"));
}

AbstractFunctionModel::Function MediaFunctionModel::function() const
{
    return BindingFunction::Media;
}

Binding MediaFunctionModel::binding() const
{
    return {MediaBinding{impl().action, impl().audioDeviceId}};
}

void MediaFunctionModel::setBinding(const Binding &binding)
{
    const auto *maybeProps = std::get_if<MediaBinding>(&binding.impl);
    NV_ASSERT(maybeProps, QString());
    Impl &d = impl();
    if (maybeProps->action != d.action) {
        d.action = maybeProps->action;
        d.actionsModel.setCurrentValue(int(d.action));
    }
    if (maybeProps->audioDeviceId != d.audioDeviceId) {
        d.audioDeviceId = maybeProps->audioDeviceId;
        emit audioOutputChanged();
    }
    updateAudioOutputVisible();
}

void MediaFunctionModel::onActionIndexChanged(int index)
{
    if (index < 0)
        return;
    const auto action = MediaAction(impl().actionsModel.currentValue());
    if (action == impl().action)
        return;
    impl().action = action;
    updateAudioOutputVisible();
    // SpecificSound waits for its output.
    if (action != MediaAction::SpecificSound)
        emit changed();
}

void MediaFunctionModel::fillActionsModel()
{
    Impl &d = impl();
    QList<ComboBoxModel::Data> entries;
    for (const MediaAction action : d.actions)
        entries.append({int32_t(action), NamesProvider::mediaActionName(action), std::nullopt,
                        AssetsProvider::mediaActionIcon(action), false});
    refillGrid(d.actionsModel, entries, int(d.action), this, &MediaFunctionModel::onActionIndexChanged);
}

void MediaFunctionModel::updateAudioOutputVisible()
{
    const bool visible = impl().action == MediaAction::SpecificSound;
    if (visible == impl().audioOutputVisible)
        return;
    impl().audioOutputVisible = visible;
    emit audioOutputVisibleChanged();
}

} // namespace Ui::KeyBinding
