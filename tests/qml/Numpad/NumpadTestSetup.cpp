#include "qml/Numpad/NumpadTestSetup.h"

#include "ui/numpad/NumpadBench.h"

#include <QDir>
#include <QQmlEngine>

namespace TestBench {

NumpadTestSetup::NumpadTestSetup(QObject *parent)
    : RecordingTestSetup(parent)
{
    QStandardPaths::setTestModeEnabled(true);
    QDir(AssetsStorage::NumpadAssetsStorage::storagePath()).removeRecursively();
    m_bench = std::make_unique<NumpadTest::NumpadBench>();
    QQmlEngine::setObjectOwnership(&m_bench->model, QQmlEngine::CppOwnership);
    bind();
}

NumpadTestSetup::~NumpadTestSetup() = default;

QObject *NumpadTestSetup::model() const
{
    return &m_bench->model;
}

void NumpadTestSetup::bind(int key, bool bound)
{
    m_bench->model.setProfileController(nullptr);
    m_bench->model.setSelectedKey(DeviceKey::Id::None);
    m_bench->sub(m_bench->first)->resetToDefaults();
    if (bound)
        m_bench->model.setProfileController(m_bench->controller(m_bench->kestrel));
    m_bench->model.setSelectedKey(key < 0 ? DeviceKey::Id::None : NumpadTest::imageKey(key));
}

QString NumpadTestSetup::stored(int key) const
{
    return NumpadTest::describe(m_bench->sub(m_bench->first)->image(NumpadTest::imageKey(key)));
}

void NumpadTestSetup::storeBlack(int key, int picture)
{
    m_bench->sub(m_bench->first)->setImage(NumpadTest::imageKey(key), NumpadTest::black(picture));
}

void NumpadTestSetup::replaceModels()
{
    // Through another kind and back: both models are new objects.
    const DeviceKey::Id key = m_bench->model.selectedKey();
    const auto sub = m_bench->sub(m_bench->first);
    const Profiles::Numpad::Image image = sub->image(key);
    sub->setImage(key, image.type() == Profiles::Numpad::ImageType::Black ? NumpadTest::solid(1)
                                                                             : NumpadTest::black(1));
    sub->setImage(key, image);
}

QString NumpadTestSetup::galleryPath(const QString &name) const
{
    return QStringLiteral(TAVRIN_GALLERY_DIR) + QLatin1Char('/') + name;
}

} // namespace TestBench
