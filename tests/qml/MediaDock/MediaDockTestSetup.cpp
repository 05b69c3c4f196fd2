#include "qml/MediaDock/MediaDockTestSetup.h"

#include "ui/mediadock/MediaDockBench.h"
#include "ui/mediadock/MediaDockLayoutModel.h"
#include "ui/mediadock/MediaDockSettingsModel.h"

#include <QMouseEvent>
#include <QPointingDevice>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace TestBench {

struct MediaDockTestSetup::Impl
{
    std::unique_ptr<MediaDockTest::Bench> bench;
    std::shared_ptr<AssetsStorage::MediaDockAssetsStorage> spareStorage;
    std::unique_ptr<Ui::MediaDock::MediaDockModel> spare;
};

MediaDockTestSetup::MediaDockTestSetup(QObject *parent)
    : QmlTestSetup(parent)
    , m_impl(std::make_unique<Impl>())
{
    QStandardPaths::setTestModeEnabled(true);
    m_impl->bench = std::make_unique<MediaDockTest::Bench>();
    m_impl->spareStorage = m_impl->bench->storage;
    m_impl->spare = std::make_unique<Ui::MediaDock::MediaDockModel>(m_impl->spareStorage);
    QQmlEngine::setObjectOwnership(&m_impl->bench->model, QQmlEngine::CppOwnership);
    QQmlEngine::setObjectOwnership(m_impl->spare.get(), QQmlEngine::CppOwnership);
}

MediaDockTestSetup::~MediaDockTestSetup()
{
    cleanupTestCase();
}

void MediaDockTestSetup::cleanupTestCase()
{
    m_impl->bench.reset();
}

void MediaDockTestSetup::qmlEngineAvailable(QQmlEngine *engine)
{
    QmlTestSetup::qmlEngineAvailable(engine);
}

QObject *MediaDockTestSetup::model() const
{
    return m_impl->bench ? &m_impl->bench->model : nullptr;
}

QObject *MediaDockTestSetup::spareModel() const
{
    return m_impl->spare.get();
}

QString MediaDockTestSetup::galleryDir() const
{
    return QStringLiteral(TAVRIN_MEDIADOCK_GALLERY_DIR);
}

QStringList MediaDockTestSetup::moduleTypes() const
{
    return qmldirTypes(QStringLiteral(":/qt/qml/Nv/MediaDock/qmldir"));
}

bool MediaDockTestSetup::plugIn()
{
    MediaDockTest::Bench &bench = *m_impl->bench;
    if (!bench.device && !bench.open())
        return false;
    bench.sub()->resetToDefaults();
    bench.model.settingsModel()->setImageBusy(false);
    return TestSupport::waitUntil([&] { return bench.model.layoutModel()->rowCount() > 0; }, 10000);
}

QUrl MediaDockTestSetup::storedImage() const
{
    const auto sub = m_impl->bench->sub();
    return sub ? sub->screensaverImage().source : QUrl();
}

void MediaDockTestSetup::setMenuColor(const QColor &color)
{
    if (const auto sub = m_impl->bench->sub())
        sub->setMenuColor(color);
}

void MediaDockTestSetup::setImageBusy(bool busy)
{
    m_impl->bench->model.settingsModel()->setImageBusy(busy);
}

QUrl MediaDockTestSetup::builtIn(int index) const
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Nv/Style/assets/storage/media_dock/%1.tvasset").arg(index));
}

int MediaDockTestSetup::keyCode(const QVariant &key) const
{
    return key.canConvert<DeviceKey::Id>() ? int(key.value<DeviceKey::Id>()) : -1;
}

int MediaDockTestSetup::playPauseKey() const
{
    return int(DeviceKey::Id::Key_PlayPause);
}

void MediaDockTestSetup::doubleClick(QQuickItem *item, const QPointF &point) const
{
    if (!item || !item->window())
        return;
    QQuickWindow *window = item->window();
    const QPointF local = item->mapToScene(point);
    const QPointF global = window->mapToGlobal(local);
    static quint64 stamp = 1'000'000;
    for (int click = 0; click < 2; ++click) {
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
            QMouseEvent event(type, local, local, global, Qt::LeftButton, held, Qt::NoModifier,
                              QPointingDevice::primaryPointingDevice());
            stamp += 50;
            event.setTimestamp(stamp);
            QCoreApplication::sendEvent(window, &event);
        }
    }
}

void MediaDockTestSetup::clearMessages()
{
    m_messages.clear();
}

QStringList MediaDockTestSetup::warnings() const
{
    return m_messages.messages();
}

} // namespace TestBench
