#include "qml/Components/ComponentsTestSetup.h"

#include "common/DriverLibraries.h"
#include "common/TestPictures.h"
#include "qml/Components/FakeAssetsModels.h"
#include "qml/Components/ReorderBench.h"

#include "services/assets/AssetsModel.h"
#include "services/assets/NumpadAssetsStorage.h"
#include "translations/Translations.h"
#include "ui/qmlutils/ComboBoxModel.h"
#include "ui/qmlutils/FolderModel.h"
#include "ui/qmlutils/FolderReader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMutex>
#include <QMutexLocker>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QTranslator>

namespace TestBench {

namespace {

QMutex messagesMutex;
QStringList loggedWarnings;
QtMessageHandler previousHandler = nullptr;
bool recording = false;

void recordMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg) {
        QMutexLocker lock(&messagesMutex);
        loggedWarnings.append(message);
    }
    if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

ComponentsTestSetup::ComponentsTestSetup(QObject *parent) : QmlTestSetup(parent)
{
    QDir().mkpath(grabsDir());
}

ComponentsTestSetup::~ComponentsTestSetup()
{
    Ui::FolderModel::setReaderFactory(nullptr);
    if (recording)
        qInstallMessageHandler(previousHandler);
}

void ComponentsTestSetup::applicationAvailable()
{
    qmlRegisterType<FakeAssetsModel>("Tavrin.TestBench", 1, 0, "FakeAssetsModel");
    qmlRegisterType<FakeStaticAssetsModel>("Tavrin.TestBench", 1, 0, "FakeStaticAssetsModel");
    qmlRegisterType<ReorderListModel>("Tavrin.TestBench", 1, 0, "ReorderListModel");
    qmlRegisterType<UrlRecorder>("Tavrin.TestBench", 1, 0, "UrlRecorder");
}

void ComponentsTestSetup::qmlEngineAvailable(QQmlEngine *engine)
{
    QmlTestSetup::qmlEngineAvailable(engine);
    m_engine = engine;
}

bool ComponentsTestSetup::useLanguage(const QString &language)
{
    if (m_translator) {
        QCoreApplication::removeTranslator(m_translator.get());
        m_translator.reset();
    }
    bool loaded = true;
    if (!language.isEmpty()) {
        m_translator = std::make_unique<QTranslator>();
        loaded = Translations::loadCatalogue(*m_translator, QLocale(language));
        if (loaded)
            QCoreApplication::installTranslator(m_translator.get());
    }
    if (m_engine)
        m_engine->retranslate();
    return loaded;
}

QString ComponentsTestSetup::grabsDir() const
{
    return QStringLiteral(TAVRIN_COMPONENTS_GRABS_DIR);
}

QString ComponentsTestSetup::galleryPath() const
{
    return QStringLiteral(TAVRIN_COMPONENTS_GALLERY_PATH);
}

QString ComponentsTestSetup::fileDialogGalleryPath() const
{
    return QStringLiteral(TAVRIN_FILEDIALOG_GALLERY_PATH);
}

QString ComponentsTestSetup::makeHome(const QStringList &entries)
{
    m_home = std::make_unique<QTemporaryDir>();
    if (!m_home->isValid())
        return {};
    const QDir home(m_home->path());
    for (const QString &entry : entries) {
        const bool folder = entry.endsWith(u'/');
        const QString path = home.filePath(folder ? entry.chopped(1) : entry);
        if (!QDir().mkpath(folder ? path : QFileInfo(path).path()))
            return {};
        QFile file(path);
        if (!folder && !file.open(QIODevice::WriteOnly))
            return {};
    }
    qputenv("HOME", QFile::encodeName(home.path()));
    return home.path();
}

QString ComponentsTestSetup::makeLargeFolder(int count)
{
    if (!m_home)
        return {};
    QDir folder(QDir(m_home->path()).filePath(QStringLiteral("large")));
    if (!folder.removeRecursively() || !QDir().mkpath(folder.path()))
        return {};
    for (int i = 0; i < count; ++i) {
        QFile file(folder.filePath(QStringLiteral("f%1.txt").arg(i, 6, 10, QLatin1Char('0'))));
        if (!file.open(QIODevice::WriteOnly))
            return {};
    }
    return folder.path();
}

bool ComponentsTestSetup::removeFolder(const QString &path)
{
    return QDir(path).removeRecursively();
}

namespace {

class RefusingReader : public Ui::SystemFolderReader
{
public:
    explicit RefusingReader(QString refused) : m_refused(std::move(refused)) {}

    bool open(const QString &path) override { return path != m_refused && SystemFolderReader::open(path); }

private:
    QString m_refused;
};

} // namespace

void ComponentsTestSetup::refuseReading(const QString &path)
{
    if (path.isEmpty())
        Ui::FolderModel::setReaderFactory(nullptr);
    else
        Ui::FolderModel::setReaderFactory([path] { return std::make_unique<RefusingReader>(path); });
}

QStringList ComponentsTestSetup::moduleTypes() const
{
    return qmldirTypes(QStringLiteral(":/qt/qml/Nv/Components/qmldir"));
}

QUrl ComponentsTestSetup::quadrantsPicture(const QString &name, int width, int height, const QColor &topLeft,
                                           const QColor &topRight, const QColor &bottomLeft,
                                           const QColor &bottomRight)
{
    const QImage image = TestPictures::quadrants(QSize(width, height), topLeft, topRight, bottomLeft, bottomRight);
    const QString path = QDir(m_pictures.path()).absoluteFilePath(name + QStringLiteral(".png"));
    if (!image.save(path, "png"))
        return {};
    return QUrl::fromLocalFile(path);
}

QUrl ComponentsTestSetup::orientedQuadrantsPicture(const QString &name, int width, int height, int orientation,
                                                   const QColor &topLeft, const QColor &topRight,
                                                   const QColor &bottomLeft, const QColor &bottomRight)
{
    const QByteArray jpeg = TestPictures::orientedJpeg(
            TestPictures::quadrants(QSize(width, height), topLeft, topRight, bottomLeft, bottomRight), orientation);
    QFile file(QDir(m_pictures.path()).absoluteFilePath(name + QStringLiteral(".jpg")));
    if (jpeg.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(jpeg) != jpeg.size())
        return {};
    return QUrl::fromLocalFile(file.fileName());
}

namespace {

QList<Ui::ComboBoxModel::Data> comboBoxEntries(const QVariantList &entries)
{
    QList<Ui::ComboBoxModel::Data> data;
    for (const QVariant &entry : entries) {
        const QVariantMap map = entry.toMap();
        Ui::ComboBoxModel::Data item;
        item.value = map.value(QStringLiteral("value")).toInt();
        if (map.contains(QStringLiteral("name")))
            item.name = map.value(QStringLiteral("name")).toString();
        if (map.contains(QStringLiteral("icon")))
            item.icon = map.value(QStringLiteral("icon")).toUrl();
        item.enabled = map.value(QStringLiteral("enabled"), true).toBool();
        data.append(item);
    }
    return data;
}

} // namespace

QObject *ComponentsTestSetup::comboBoxModel(const QVariantList &entries)
{
    auto *model = new Ui::ComboBoxModel(comboBoxEntries(entries));
    model->setParent(this);
    QQmlEngine::setObjectOwnership(model, QQmlEngine::CppOwnership);
    return model;
}

void ComponentsTestSetup::resetComboBoxModel(QObject *model, const QVariantList &entries)
{
    if (auto *comboBoxModel = qobject_cast<Ui::ComboBoxModel *>(model))
        comboBoxModel->resetData(comboBoxEntries(entries));
}

QObject *ComponentsTestSetup::storeAssetsModel()
{
    m_storeModel.reset();
    m_store.reset();
    m_storeDir = std::make_unique<QTemporaryDir>();
    m_store = std::make_shared<AssetsStorage::NumpadAssetsStorage>(
        QDir(m_storeDir->path()).absoluteFilePath(QStringLiteral("store")), nullptr);
    m_storeModel = std::make_unique<AssetsStorage::AssetsModel>(m_store);
    QQmlEngine::setObjectOwnership(m_storeModel.get(), QQmlEngine::CppOwnership);
    return m_storeModel.get();
}

bool ComponentsTestSetup::storeReady() const
{
    return m_store && m_store->isReady();
}

void ComponentsTestSetup::clearMessages()
{
    // Installed here, once the test log has put its own handler in place,
    // which goes on receiving every message.
    if (!recording) {
        previousHandler = qInstallMessageHandler(recordMessage);
        recording = true;
    }
    QMutexLocker lock(&messagesMutex);
    loggedWarnings.clear();
}

QStringList ComponentsTestSetup::warnings() const
{
    QMutexLocker lock(&messagesMutex);
    return loggedWarnings;
}

QStringList ComponentsTestSetup::driverLibraries() const
{
    return TestSupport::driverLibraries();
}

int ComponentsTestSetup::countMessages(const QString &pattern) const
{
    const QRegularExpression expression(pattern);
    QMutexLocker lock(&messagesMutex);
    int count = 0;
    for (const QString &message : std::as_const(loggedWarnings)) {
        if (expression.match(message).hasMatch())
            ++count;
    }
    return count;
}

} // namespace TestBench
