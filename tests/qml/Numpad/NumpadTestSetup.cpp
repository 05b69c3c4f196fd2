#include "qml/Numpad/NumpadTestSetup.h"

#include "ui/numpad/NumpadBench.h"

#include <QDir>
#include <QImage>
#include <QQmlEngine>

namespace TestBench {

NumpadTestSetup::NumpadTestSetup(QObject *parent)
    : RecordingTestSetup(parent)
{
}

NumpadTestSetup::~NumpadTestSetup() = default;

NumpadTest::NumpadBench &NumpadTestSetup::bench() const
{
    if (!m_bench) {
        QStandardPaths::setTestModeEnabled(true);
        QDir(AssetsStorage::NumpadAssetsStorage::storagePath()).removeRecursively();
        m_bench = std::make_unique<NumpadTest::NumpadBench>();
        QQmlEngine::setObjectOwnership(&bench().model, QQmlEngine::CppOwnership);
    }
    return *m_bench;
}

QObject *NumpadTestSetup::model() const
{
    return &bench().model;
}

void NumpadTestSetup::bind(int key, bool bound)
{
    bench().model.setProfileController(nullptr);
    bench().model.setSelectedKey(DeviceKey::Id::None);
    bench().sub(bench().first)->resetToDefaults();
    if (bound)
        bench().model.setProfileController(bench().controller(bench().kestrel));
    bench().model.setSelectedKey(key < 0 ? DeviceKey::Id::None : NumpadTest::imageKey(key));
}

QString NumpadTestSetup::stored(int key) const
{
    return NumpadTest::describe(bench().sub(bench().first)->image(NumpadTest::imageKey(key)));
}

void NumpadTestSetup::storeBlack(int key, int picture)
{
    bench().sub(bench().first)->setImage(NumpadTest::imageKey(key), NumpadTest::black(picture));
}

void NumpadTestSetup::importPicture()
{
    // In the test's own home: the store copies it in.
    const QString path = QDir::home().filePath(QStringLiteral("tst_numpad_qml-import.png"));
    QImage picture(300, 300, QImage::Format_RGB32);
    picture.fill(QColor(0x20, 0x60, 0xE0));
    picture.save(path, "PNG");
    bench().storage->addAsset(QUrl::fromLocalFile(path));
}

void NumpadTestSetup::replaceModels()
{
    // Through another kind and back: both models are new objects.
    const DeviceKey::Id key = bench().model.selectedKey();
    const auto sub = bench().sub(bench().first);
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
