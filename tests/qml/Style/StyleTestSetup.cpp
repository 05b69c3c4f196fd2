#include "qml/Style/StyleTestSetup.h"

#include "common/DriverLibraries.h"
#include "qml/Style/AssetCatalogue.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QQmlEngine>
#include <QQuickItem>
#include <QRegularExpression>

#include <cmath>
#include <cstdlib>

namespace TestBench {

namespace {

QMutex messagesMutex;
QStringList loggedMessages;
QtMessageHandler previousHandler = nullptr;
bool recording = false;

// The run with the software scene graph keeps its pictures apart from the
// GL bench's.
QString forBackend(const QString &path)
{
    if (qEnvironmentVariable("QT_QUICK_BACKEND") != QLatin1String("software"))
        return path;
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return dot > slash ? path.left(dot) + QStringLiteral("-software") + path.mid(dot)
                       : path + QStringLiteral("-software");
}

void recordMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    {
        QMutexLocker lock(&messagesMutex);
        loggedMessages.append(message);
    }
    if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

StyleTestSetup::StyleTestSetup(QObject *parent) : QmlTestSetup(parent)
{
    QDir().mkpath(grabsDir());
}

StyleTestSetup::~StyleTestSetup()
{
    if (recording)
        qInstallMessageHandler(previousHandler);
}

QStringList StyleTestSetup::driverLibraries() const
{
    return TestSupport::driverLibraries();
}

QString StyleTestSetup::grabsDir() const
{
    return forBackend(QStringLiteral(TAVRIN_STYLE_GRABS_DIR));
}

QString StyleTestSetup::galleryPath() const
{
    return forBackend(QStringLiteral(TAVRIN_STYLE_GALLERY_PATH));
}

QString StyleTestSetup::iconSheetPath() const
{
    return forBackend(QStringLiteral(TAVRIN_STYLE_ICONS_PATH));
}

QVariantList StyleTestSetup::iconFolders() const
{
    QVariantList folders;
    QString current;
    QVariantList icons;
    const auto flush = [&] {
        if (!icons.isEmpty())
            folders.append(QVariantMap{{QStringLiteral("folder"), current}, {QStringLiteral("icons"), icons}});
        icons.clear();
    };
    for (const CatalogueEntry &icon : catalogueIcons()) {
        if (icon.folder() != current) {
            flush();
            current = icon.folder();
        }
        icons.append(QVariantMap{{QStringLiteral("name"), icon.name()},
                                 {QStringLiteral("width"), icon.size.width()},
                                 {QStringLiteral("height"), icon.size.height()}});
    }
    flush();
    return folders;
}

QStringList StyleTestSetup::blankItems(QQuickItem *root, const QVariantList &items, const QColor &ground) const
{
    // Antialiasing and the rasteriser leave the ground a little noisy.
    constexpr int tolerance = 6;
    const QImage image = grabItem(root).convertToFormat(QImage::Format_RGB32);
    const qreal ratio = image.devicePixelRatio();
    QStringList blank;
    for (const QVariant &value : items) {
        auto *item = value.value<QQuickItem *>();
        if (!item)
            continue;
        const QRectF area = item->mapRectToItem(root, QRectF(0, 0, item->width(), item->height()));
        const QRect pixels = QRect(QPoint(int(std::floor(area.left() * ratio)), int(std::floor(area.top() * ratio))),
                                   QPoint(int(std::ceil(area.right() * ratio)) - 1, int(std::ceil(area.bottom() * ratio)) - 1))
                                 .intersected(image.rect());
        bool drawn = false;
        for (int y = pixels.top(); y <= pixels.bottom() && !drawn; ++y) {
            const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = pixels.left(); x <= pixels.right() && !drawn; ++x) {
                drawn = std::abs(qRed(row[x]) - ground.red()) > tolerance
                    || std::abs(qGreen(row[x]) - ground.green()) > tolerance
                    || std::abs(qBlue(row[x]) - ground.blue()) > tolerance;
            }
        }
        if (!drawn)
            blank.append(item->objectName());
    }
    return blank;
}

int StyleTestSetup::countMessages(const QString &pattern) const
{
    const QRegularExpression expression(pattern);
    QMutexLocker lock(&messagesMutex);
    int count = 0;
    for (const QString &message : std::as_const(loggedMessages)) {
        if (expression.match(message).hasMatch())
            ++count;
    }
    return count;
}

void StyleTestSetup::clearMessages()
{
    // Installed here, once the test log has put its own handler in place,
    // which goes on receiving every message.
    if (!recording) {
        previousHandler = qInstallMessageHandler(recordMessage);
        recording = true;
    }
    QMutexLocker lock(&messagesMutex);
    loggedMessages.clear();
}

void StyleTestSetup::qmlEngineAvailable(QQmlEngine *engine)
{
    QmlTestSetup::qmlEngineAvailable(engine);
    m_engine = engine;
}

bool StyleTestSetup::setLanguage(const QString &language)
{
    if (m_translator) {
        QCoreApplication::removeTranslator(m_translator.get());
        m_translator.reset();
    }
    const QString catalogue = QStringLiteral(":/translations/Dunmore_%1.qm").arg(language);
    const bool found = language.isEmpty() || QFile::exists(catalogue);
    if (!language.isEmpty() && found) {
        m_translator = std::make_unique<QTranslator>();
        // The English catalogue translates nothing, and Qt refuses to load
        // it as empty; its texts are the sources.
        if (m_translator->load(catalogue))
            QCoreApplication::installTranslator(m_translator.get());
    }
    if (m_engine)
        m_engine->retranslate();
    return found;
}

} // namespace TestBench
