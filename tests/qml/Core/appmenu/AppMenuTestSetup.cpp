#include "qml/Core/appmenu/AppMenuTestSetup.h"

#include "profiles/properties/common/EmulatedDeviceProfiles.h"
#include "services/firmware/FwPackageInfo.h"
#include "services/notifications/ToastNotificationsManager.h"
#include "services/software/SwPackageInfo.h"
#include "ui/core/CoreTestSupport.h"
#include "ui/core/DeviceModel.h"
#include "ui/core/DevicesListModel.h"
#include "ui/core/PatchNotesModel.h"

#include <QDir>
#include <QHash>
#include <QMetaEnum>
#include <QQmlEngine>
#include <QSortFilterProxyModel>
#include <QStandardPaths>

#include <map>

namespace TestBench {

namespace {

using Toasts = ToastNotifications::ToastNotificationsManager;
using NoteType = CommonUtils::PatchNotesNs::PatchNotesType;

// The models QML is given, over one devices list, as the core model makes them.
struct Models
{
    explicit Models(DevicesList *list, const std::shared_ptr<DevicesList> &shared)
        : devices(list, toasts)
        , notes(shared)
    {
        proxy.setSourceModel(&devices);
        proxy.setSortRole(Ui::DevicesListModel::DeviceTypeRole);
        proxy.sort(0, Qt::AscendingOrder);
        for (QObject *object : {static_cast<QObject *>(&proxy), static_cast<QObject *>(&active),
                                static_cast<QObject *>(&notes)})
            QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    }

    std::shared_ptr<Toasts> toasts = std::make_shared<Toasts>();
    Ui::DevicesListModel devices;
    QSortFilterProxyModel proxy;
    Ui::DeviceModel active;
    Ui::PatchNotesModel notes;
};

CommonUtils::PatchNotes newLines(const QStringList &lines)
{
    if (lines.isEmpty())
        return {};
    return {{NoteType::New, {{QStringLiteral("en"), lines}}}};
}

} // namespace

struct AppMenuTestSetup::Scripted
{
    CoreTest::FakeDevices devices;
    Models models{&devices.list(), devices.sharedList()};
    QHash<QString, std::shared_ptr<Fakes::FakeProtocol>> plugged;
};

struct AppMenuTestSetup::Emulated
{
    ~Emulated()
    {
        models.reset();
        profiles.unplug();
    }

    ProfileTest::EmulatedDeviceProfiles profiles{QStringList{}};
    std::shared_ptr<DevicesList> shared{std::shared_ptr<DevicesList>(&profiles.list(), [](DevicesList *) {})};
    std::unique_ptr<Models> models = std::make_unique<Models>(&profiles.list(), shared);
    std::map<QString, EmulatedProtocolEnumerator *> plugged;
};

AppMenuTestSetup::AppMenuTestSetup(QObject *parent)
    : RecordingTestSetup(parent)
    , m_scripted(std::make_unique<Scripted>())
{
    QStandardPaths::setTestModeEnabled(true);
    QDir().mkpath(grabsDir());
}

AppMenuTestSetup::~AppMenuTestSetup() = default;

void AppMenuTestSetup::qmlEngineAvailable(QQmlEngine *engine)
{
    QmlTestSetup::qmlEngineAvailable(engine);
    m_engine = engine;
}

QString AppMenuTestSetup::grabsDir() const
{
    return QStringLiteral(TAVRIN_APPMENU_GRABS_DIR);
}

QObject *AppMenuTestSetup::devicesModel() const
{
    return m_emulated ? &m_emulated->models->proxy : &m_scripted->models.proxy;
}

QObject *AppMenuTestSetup::activeDeviceModel() const
{
    return m_emulated ? &m_emulated->models->active : &m_scripted->models.active;
}

QObject *AppMenuTestSetup::patchNotesModel() const
{
    return m_emulated ? &m_emulated->models->notes : &m_scripted->models.notes;
}

QString AppMenuTestSetup::plug(const QString &model, const QString &type)
{
    using DeviceType = DeviceProtocol::DeviceInfo::DeviceType;
    bool known = false;
    const int value = QMetaEnum::fromType<DeviceType>().keyToValue(type.toLatin1().constData(), &known);
    if (!known)
        qFatal("no device type %s", qPrintable(type));
    DeviceManifest::Manifest manifest = CoreTest::manifest(model, static_cast<DeviceType>(value));
    DeviceManifest::FeatureConfig<DeviceManifest::FeatureId::FwUpdate> fwUpdate;
    fwUpdate.productName = model;
    manifest.setConfig<DeviceManifest::FeatureId::FwUpdate>(fwUpdate);
    const auto protocol = m_scripted->devices.make(manifest);
    m_scripted->devices.plug(protocol);
    const QString id = protocol->id().toString();
    m_scripted->plugged.insert(id, protocol);
    return id;
}

void AppMenuTestSetup::unplug(const QString &id)
{
    if (const auto protocol = m_scripted->plugged.take(id))
        m_scripted->devices.unplug(protocol);
}

void AppMenuTestSetup::activate(const QString &id)
{
    DevicesList &list = m_emulated ? m_emulated->profiles.list() : m_scripted->devices.list();
    Ui::DeviceModel &active = m_emulated ? m_emulated->models->active : m_scripted->models.active;
    active.setDevice(id.isEmpty() ? DeviceControllerPtr() : list.device(QUuid(id)));
}

void AppMenuTestSetup::setDeviceNotes(const QString &id, const QString &version, const QStringList &lines)
{
    const auto protocol = m_scripted->plugged.value(id);
    if (!protocol)
        qFatal("no scripted device %s", qPrintable(id));
    FwUpdateUtils::FwPackageInfo info;
    info.patchNotes = FwUpdateUtils::PatchNotesPackage{protocol->manifest().modelName(), version, newLines(lines)};
    m_scripted->models.notes.onDeviceFwInfoChanged(protocol->manifest().modelName(), info);
}

void AppMenuTestSetup::setApplicationNotes(const QString &version, const QStringList &lines)
{
    SwUpdateUtils::SwPackageInfo info;
    info.patchNotes = SwUpdateUtils::PatchNotesPackage{version, newLines(lines)};
    m_scripted->models.notes.onAppSwInfoChanged(info);
}

void AppMenuTestSetup::reset()
{
    m_scripted->models.active.setDevice({});
    m_scripted->devices.source.cleanup();
    m_scripted->plugged.clear();
}

void AppMenuTestSetup::useEmulated()
{
    if (m_emulated)
        return;
    m_emulated = std::make_unique<Emulated>();
    emit modelsChanged();
}

void AppMenuTestSetup::useScripted()
{
    if (!m_emulated)
        return;
    m_emulated.reset();
    emit modelsChanged();
}

bool AppMenuTestSetup::plugEmulated(const QString &setup, const QString &modelName)
{
    if (!m_emulated)
        qFatal("the emulated devices are not in use");
    m_emulated->plugged[setup] = &m_emulated->profiles.plugLater({setup});
    return TestSupport::waitUntil(
            [&] {
                for (const DeviceControllerPtr &listed : m_emulated->profiles.list().devices(DevicesList::Initialized))
                    if (listed->modelName() == modelName)
                        return true;
                return false;
            },
            15000);
}

void AppMenuTestSetup::unplugEmulated(const QString &setup)
{
    if (!m_emulated || !m_emulated->plugged.contains(setup))
        qFatal("no emulated setup %s", qPrintable(setup));
    const auto found = m_emulated->plugged.find(setup);
    m_emulated->profiles.unplugLater(*found->second);
    m_emulated->plugged.erase(found);
}

bool AppMenuTestSetup::useLanguage(const QString &language)
{
    return m_catalogue.use(language, m_engine);
}

} // namespace TestBench
