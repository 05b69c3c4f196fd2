#pragma once

#include "qml/common/ItemGrabber.h"

#include <QObject>
#include <QStringList>

class QQmlEngine;

namespace TestBench {

// Base of the setup object of QUICK_TEST_MAIN_WITH_SETUP: gives the engine
// the program's import path and puts `bench()` into the root context as
// "bench", with the item grabber as its property "grabber". A test derives
// from it and puts its own invokables on the bench (or on itself).
class QmlTestSetup : public QObject
{
    Q_OBJECT
    Q_PROPERTY(TestBench::ItemGrabber *grabber READ grabber CONSTANT)

public:
    explicit QmlTestSetup(QObject *parent = nullptr);
    ~QmlTestSetup() override;

    ItemGrabber *grabber() { return &m_grabber; }

    // The QML types a module's generated qmldir names ("<Type> <version> <file>.qml").
    static QStringList qmldirTypes(const QString &qmldirPath);

public Q_SLOTS:
    void qmlEngineAvailable(QQmlEngine *engine);

private:
    ItemGrabber m_grabber;
};

} // namespace TestBench
