#include "qml/DeviceLayout/PicturesTestSetup.h"

#include "ui/assignments/FakeAssignmentController.h"
#include "common/Fakes.h"
#include "profiles/properties/common/EmulatedDeviceProfiles.h"
#include "ui/devicelayout/DeviceLayoutModel.h"

#include <QDir>
#include <QMetaEnum>
#include <QQmlEngine>
#include <QSet>

namespace TestBench {

using namespace DeviceProtocol;
using namespace DeviceProtocol::DeviceLayout;
using AssignmentsTest::FakeAssignmentController;
using DeviceKey::Id;
using Ui::DeviceLayout::DeviceLayoutModel;

namespace {

using LayoutConfig = DeviceManifest::FeatureConfig<DeviceManifest::FeatureId::DeviceLayout>;

LayoutConfig fixtureConfig()
{
    LayoutConfig config;
    DeviceManifest::LayoutGeometry main;
    main.images = {{ViewType::Default, ":/layout/main.svg"}};
    main.keys = {{Id::Key_Escape, {ViewType::Default, DeviceManifest::RectItem{10, 10, QSizeF(20, 20), 2, 2}}}};
    config.main[PhysicalLayout::ANSI] = {{GeometryPurpose::Default, main}};
    DeviceManifest::ModuleGeometry numpad;
    numpad.images[ModulePosition::Left] = {{"en", ":/layout/numpad_en.svg"}};
    numpad.positions[ModulePosition::Left] = {QPoint(-200, 50), QPoint(-200, 50)};
    config.modules[ModuleId::Numpad] = {{GeometryPurpose::Default, numpad}};
    return config;
}

Id idOf(const QVariant &value)
{
    return Id(value.toInt());
}

} // namespace

struct PicturesTestSetup::Impl
{
    std::shared_ptr<Fakes::FakeProtocol> protocol;
    std::shared_ptr<Fakes::FakeNumpad> numpad;
    DeviceControllerPtr fixture;
    std::vector<std::unique_ptr<DeviceLayoutModel>> models;
    std::vector<DeviceLayoutModel *> fixtureModels;
    std::unique_ptr<ProfileTest::EmulatedDeviceProfiles> emulated;
    QSet<QString> plugged;
    std::vector<std::unique_ptr<FakeAssignmentController>> controllers;

    DeviceLayoutModel *newModel()
    {
        models.push_back(std::make_unique<DeviceLayoutModel>());
        QQmlEngine::setObjectOwnership(models.back().get(), QQmlEngine::CppOwnership);
        return models.back().get();
    }

    FakeAssignmentController *newController(Ui::Assignments::SelectableItems items, const QRect &bounds)
    {
        controllers.push_back(std::make_unique<FakeAssignmentController>(std::move(items), bounds));
        QQmlEngine::setObjectOwnership(controllers.back().get(), QQmlEngine::CppOwnership);
        return controllers.back().get();
    }

    DeviceControllerPtr emulatedDevice(const QString &model) const
    {
        if (!emulated)
            return nullptr;
        DeviceControllerPtr found;
        TestSupport::waitUntil(
                [&] {
                    for (const DeviceControllerPtr &device : emulated->list().devices(DevicesList::Initialized)) {
                        if (device->modelName() == model)
                            found = device;
                    }
                    return found != nullptr;
                },
                10000);
        return found;
    }
};

PicturesTestSetup::PicturesTestSetup(QObject *parent)
    : QmlTestSetup(parent)
    , m_impl(std::make_unique<Impl>())
{
    QStandardPaths::setTestModeEnabled(true);
    DeviceManifest::Manifest manifest = Fakes::manifest();
    manifest.setConfig<DeviceManifest::FeatureId::DeviceLayout>(fixtureConfig());
    m_impl->protocol = Fakes::FakeProtocol::create(manifest);
    const auto layout = std::make_shared<Fakes::FakeDeviceLayout>(m_impl->protocol);
    m_impl->numpad = std::make_shared<Fakes::FakeNumpad>(m_impl->protocol);
    m_impl->protocol->addFeature(layout);
    m_impl->protocol->addFeature(m_impl->numpad);
    layout->setLayouts(PhysicalLayout::ANSI, VisualLayout::US);
    m_impl->fixture = DeviceController::create(m_impl->protocol);
    QDir().mkpath(grabsDir());
}

PicturesTestSetup::~PicturesTestSetup() = default;

void PicturesTestSetup::qmlEngineAvailable(QQmlEngine *engine)
{
    QmlTestSetup::qmlEngineAvailable(engine);
}

void PicturesTestSetup::cleanupTestCase()
{
    // The models and controllers go before the devices they show.
    m_impl->controllers.clear();
    m_impl->fixtureModels.clear();
    m_impl->models.clear();
    m_impl->emulated.reset();
}

QString PicturesTestSetup::grabsDir() const
{
    return QStringLiteral(TAVRIN_PICTURES_GRABS_DIR);
}

QString PicturesTestSetup::galleryPath() const
{
    return QStringLiteral(TAVRIN_PICTURES_GALLERY_PATH);
}

QObject *PicturesTestSetup::emptyModel()
{
    return m_impl->newModel();
}

QObject *PicturesTestSetup::fixtureModel()
{
    DeviceLayoutModel *model = m_impl->newModel();
    model->setLayout(m_impl->fixture, 0, ViewType::Default);
    m_impl->fixtureModels.push_back(model);
    return model;
}

void PicturesTestSetup::attachNumpad(bool attached)
{
    m_impl->numpad->attach(attached ? NumpadModule::Position::Left : NumpadModule::Position::None);
    for (DeviceLayoutModel *model : m_impl->fixtureModels)
        model->setLayout(m_impl->fixture, 0, ViewType::Default);
}

QObject *PicturesTestSetup::emulatedModel(const QStringList &setups, const QString &model, int view, int purposeCode)
{
    QStringList missing;
    for (const QString &setup : setups) {
        if (!m_impl->plugged.contains(setup))
            missing.append(setup);
    }
    if (!missing.isEmpty()) {
        if (!m_impl->emulated) {
            m_impl->emulated = std::make_unique<ProfileTest::EmulatedDeviceProfiles>(missing);
            m_impl->emulated->emulated.start();
        } else {
            m_impl->emulated->plugLater(missing);
        }
        for (const QString &setup : missing)
            m_impl->plugged.insert(setup);
    }
    const DeviceControllerPtr device = m_impl->emulatedDevice(model);
    if (!device)
        return nullptr;
    DeviceLayoutModel *layout = m_impl->newModel();
    layout->setLayout(device, purposeCode, ViewType(view));
    return layout;
}

QObject *PicturesTestSetup::squaresController(const QVariantList &squares, const QRect &bounds)
{
    Ui::Assignments::SelectableItems items;
    for (const QVariant &square : squares) {
        const QVariantMap map = square.toMap();
        items.push_back(std::make_shared<Ui::Assignments::SelectableItem>(
                idOf(map.value("id")),
                Ui::SvgUtils::SvgGeometry(Ui::SvgUtils::SvgRect{
                        QPointF(map.value("x").toReal(), map.value("y").toReal()),
                        QSizeF(map.value("width").toReal(), map.value("height").toReal())})));
    }
    return m_impl->newController(std::move(items), bounds);
}

QObject *PicturesTestSetup::emulatedController(const QString &model)
{
    const DeviceControllerPtr device = m_impl->emulatedDevice(model);
    if (!device)
        return nullptr;
    DeviceLayoutModel layout;
    layout.setLayout(device, 1, ViewType::Default);
    return m_impl->newController(Ui::Assignments::selectableItemsOf(layout.keys()), layout.boundingRect());
}

void PicturesTestSetup::setEnabled(QObject *controller, bool enabled)
{
    qobject_cast<FakeAssignmentController *>(controller)->setEnabled(enabled);
}

void PicturesTestSetup::setSelection(QObject *controller, const QVariantList &ids)
{
    QList<Id> list;
    for (const QVariant &id : ids)
        list.append(idOf(id));
    qobject_cast<FakeAssignmentController *>(controller)->setSelection(Ui::Assignments::KeyIdSet::fromList(list));
}

void PicturesTestSetup::assign(QObject *controller, const QVariantList &ids)
{
    setSelection(controller, ids);
    auto *fake = qobject_cast<FakeAssignmentController *>(controller);
    fake->setAssignment(fake->selection());
}

QVariantList PicturesTestSetup::selection(QObject *controller) const
{
    QVariantList ids;
    for (Id id : qobject_cast<FakeAssignmentController *>(controller)->selection().toList())
        ids.append(int(id));
    return ids;
}

QVariantList PicturesTestSetup::assignment(QObject *controller) const
{
    QVariantList ids;
    for (Id id : qobject_cast<FakeAssignmentController *>(controller)->assignment().toList())
        ids.append(int(id));
    return ids;
}

int PicturesTestSetup::keyId(const QString &name) const
{
    bool ok = false;
    const int value = QMetaEnum::fromType<Id>().keyToValue(name.toLatin1().constData(), &ok);
    return ok ? value : -1;
}

void PicturesTestSetup::clearMessages()
{
    m_messages.clear();
}

QStringList PicturesTestSetup::warnings() const
{
    return m_messages.messages();
}

} // namespace TestBench
