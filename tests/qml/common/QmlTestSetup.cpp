#include "qml/common/QmlTestSetup.h"

#include "qml/QmlEngineSetup.h"

#include <QFile>
#include <QQmlContext>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QTextStream>

namespace TestBench {

QmlTestSetup::QmlTestSetup(QObject *parent) : QObject(parent) {}

QmlTestSetup::~QmlTestSetup() = default;

void QmlTestSetup::qmlEngineAvailable(QQmlEngine *engine)
{
    Tavrin::Qml::setUpEngine(*engine);
    engine->rootContext()->setContextProperty(QStringLiteral("bench"), this);
}

QStringList QmlTestSetup::qmldirTypes(const QString &qmldirPath)
{
    QFile qmldir(qmldirPath);
    if (!qmldir.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    static const QRegularExpression typeLine(QStringLiteral("^([A-Z]\\w*) \\d+\\.\\d+ \\S+\\.qml$"));
    QStringList types;
    QTextStream stream(&qmldir);
    while (!stream.atEnd()) {
        const auto match = typeLine.match(stream.readLine().trimmed());
        if (match.hasMatch())
            types.append(match.captured(1));
    }
    return types;
}

} // namespace TestBench
