#include "qml/common/QmlTestSetup.h"

#include "qml/QmlEngineSetup.h"

#include <QQmlContext>
#include <QQmlEngine>

namespace TestBench {

QmlTestSetup::QmlTestSetup(QObject *parent) : QObject(parent) {}

QmlTestSetup::~QmlTestSetup() = default;

void QmlTestSetup::qmlEngineAvailable(QQmlEngine *engine)
{
    Tavrin::Qml::setUpEngine(*engine);
    engine->rootContext()->setContextProperty(QStringLiteral("bench"), this);
}

} // namespace TestBench
