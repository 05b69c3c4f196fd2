#include "qml/ColorEditors/ColorEditorsTestSetup.h"

#include "foundation/Settings.h"
#include "ui/coloreditors/ColorVariant.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QQmlEngine>
#include <QStandardPaths>

namespace TestBench {

ColorEditorsTestSetup::ColorEditorsTestSetup(QObject *parent)
    : QmlTestSetup(parent)
{
    QDir().mkpath(grabsDir());
}

ColorEditorsTestSetup::~ColorEditorsTestSetup() = default;

void ColorEditorsTestSetup::applicationAvailable()
{
    QStandardPaths::setTestModeEnabled(true);
    QFile::remove(CommonUtils::settingsFilePath());
}

void ColorEditorsTestSetup::qmlEngineAvailable(QQmlEngine *engine)
{
    QmlTestSetup::qmlEngineAvailable(engine);
    m_engine = engine;
}

QString ColorEditorsTestSetup::grabsDir() const
{
    return QStringLiteral(TAVRIN_COLOREDITORS_GRABS_DIR);
}

QString ColorEditorsTestSetup::galleryPath() const
{
    return QStringLiteral(TAVRIN_COLOREDITORS_GALLERY_PATH);
}

QStringList ColorEditorsTestSetup::moduleTypes() const
{
    return qmldirTypes(QStringLiteral(":/qt/qml/Nv/ColorEditors/qmldir"));
}

QVariant ColorEditorsTestSetup::gradient(const QVariantList &stops) const
{
    Ui::Gradient gradient;
    for (const QVariant &stop : stops) {
        const QVariantList pair = stop.toList();
        gradient.append(Ui::GradientPoint(pair.value(0).value<QColor>(), pair.value(1).toDouble()));
    }
    return QVariant::fromValue(gradient);
}

QString ColorEditorsTestSetup::storedText(const QString &key) const
{
    return CommonUtils::readSetting(key).toString();
}

bool ColorEditorsTestSetup::useLanguage(const QString &language)
{
    return m_catalogue.use(language, m_engine);
}

void ColorEditorsTestSetup::clearMessages()
{
    m_messages.clear();
}

QStringList ColorEditorsTestSetup::warnings() const
{
    return m_messages.messages();
}

int ColorEditorsTestSetup::countMessages(const QString &pattern) const
{
    return m_messages.count(pattern);
}

} // namespace TestBench
