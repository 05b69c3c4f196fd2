#include "qml/Illumination/PanelTestSetup.h"

#include "foundation/Settings.h"
#include "qml/Illumination/FakeLayersModel.h"
#include "qml/Illumination/KestrelLightingBench.h"
#include "ui/coloreditors/ColorVariant.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QQmlEngine>
#include <QStandardPaths>

namespace TestBench {

namespace {

Ui::Gradient toGradient(const QVariantList &stops)
{
    Ui::Gradient gradient;
    for (const QVariant &stop : stops) {
        const QVariantList pair = stop.toList();
        gradient.append(Ui::GradientPoint(pair.value(0).value<QColor>(), pair.value(1).toDouble()));
    }
    return gradient;
}

} // namespace

PanelTestSetup::PanelTestSetup(QObject *parent)
    : QmlTestSetup(parent)
{
    QDir().mkpath(grabsDir());
}

PanelTestSetup::~PanelTestSetup() = default;

void PanelTestSetup::applicationAvailable()
{
    QStandardPaths::setTestModeEnabled(true);
    QFile::remove(CommonUtils::settingsFilePath());
}

void PanelTestSetup::qmlEngineAvailable(QQmlEngine *engine)
{
    QmlTestSetup::qmlEngineAvailable(engine);
    m_engine = engine;
}

QString PanelTestSetup::grabsDir() const
{
    return QStringLiteral(TAVRIN_ILLUMINATION_GRABS_DIR);
}

QString PanelTestSetup::galleryPath() const
{
    return QStringLiteral(TAVRIN_ILLUMINATION_GALLERY_PATH);
}

QStringList PanelTestSetup::moduleTypes() const
{
    return qmldirTypes(QStringLiteral(":/qt/qml/Nv/Illumination/qmldir"));
}

QObject *PanelTestSetup::makeKestrelBench(QObject *owner) const
{
    return new KestrelLightingBench(owner);
}

QObject *PanelTestSetup::makeLayersModel(QObject *owner) const
{
    return new FakeLayersModel(owner);
}

QVariant PanelTestSetup::gradient(const QVariantList &stops) const
{
    return QVariant::fromValue(toGradient(stops));
}

QVariant PanelTestSetup::singleColor(const QColor &color) const
{
    return QVariant::fromValue(Ui::ColorVariant(color));
}

QVariant PanelTestSetup::dualColor(const QColor &first, const QColor &second) const
{
    return QVariant::fromValue(Ui::ColorVariant(std::pair{first, second}));
}

QVariant PanelTestSetup::gradientColor(const QVariantList &stops) const
{
    return QVariant::fromValue(Ui::ColorVariant(toGradient(stops)));
}

bool PanelTestSetup::useLanguage(const QString &language)
{
    return m_catalogue.use(language, m_engine);
}

void PanelTestSetup::clearMessages()
{
    m_messages.clear();
}

QStringList PanelTestSetup::warnings() const
{
    return m_messages.messages();
}

int PanelTestSetup::countMessages(const QString &pattern) const
{
    return m_messages.count(pattern);
}

} // namespace TestBench
