#include "keys/ids/DeviceKey.h"
#include "qml/common/QmlTestSetup.h"

#include <QMetaEnum>
#include <QtQuickTest>

// Values that hold a DeviceKey::Id as C++ hands them to QML.
class KeyUtilsSetup : public TestBench::QmlTestSetup
{
    Q_OBJECT

public:
    Q_INVOKABLE QVariant key(const QString &name) const
    {
        bool ok = false;
        const int value = QMetaEnum::fromType<DeviceKey::Id>().keyToValue(name.toLatin1().constData(), &ok);
        return ok ? QVariant::fromValue(DeviceKey::Id(value)) : QVariant();
    }
};

QUICK_TEST_MAIN_WITH_SETUP(tst_keyutils_qml, KeyUtilsSetup)
#include "tst_keyutils_qml.moc"
