#include "qml/common/CatalogueSwitch.h"
#include "qml/common/QmlTestSetup.h"

#include <QDir>
#include <QVariantList>
#include <QtQml/qqml.h>
#include <QtQuickTest>

// The conflict model's shape; QML cannot declare a method named "import".
class FakeResolvingModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool hasConflict MEMBER m_hasConflict NOTIFY hasConflictChanged)
    Q_PROPERTY(QString deviceName MEMBER m_deviceName NOTIFY deviceNameChanged)
    Q_PROPERTY(int deviceType MEMBER m_deviceType NOTIFY deviceTypeChanged)
    Q_PROPERTY(QVariantList calls MEMBER m_calls NOTIFY callsChanged)

public:
    using QObject::QObject;

    Q_INVOKABLE void apply(bool remember) { record(QStringLiteral("apply"), remember); }
    Q_INVOKABLE void import(bool remember) { record(QStringLiteral("import"), remember); }
    Q_INVOKABLE void ignore(bool remember) { record(QStringLiteral("ignore"), remember); }

signals:
    void hasConflictChanged();
    void deviceNameChanged();
    void deviceTypeChanged();
    void callsChanged();

private:
    void record(const QString &name, bool remember)
    {
        m_calls.append(QVariant(QVariantList{name, remember}));
        emit callsChanged();
    }

    bool m_hasConflict = true;
    QString m_deviceName = QStringLiteral("Falcon Arc");
    int m_deviceType = 2;
    QVariantList m_calls;
};

// The bench of the profiles screens' QML tests: where grabs and the gallery
// go, and the conflict model's fake (module "Tavrin.ProfilesBench").
class ProfilesSetup : public TestBench::QmlTestSetup
{
    Q_OBJECT
    Q_PROPERTY(QString grabsDir READ grabsDir CONSTANT)
    Q_PROPERTY(QString galleryPath READ galleryPath CONSTANT)

public:
    ProfilesSetup()
    {
        QDir().mkpath(grabsDir());
        qmlRegisterType<FakeResolvingModel>("Tavrin.ProfilesBench", 1, 0, "FakeResolvingModel");
    }

    QString grabsDir() const { return QStringLiteral(TAVRIN_PROFILES_GRABS_DIR); }
    QString galleryPath() const { return QStringLiteral(TAVRIN_PROFILES_GALLERY_PATH); }

    // Installs the catalogue of `language` ("de", "fr", "en") and translates
    // the documents again.
    Q_INVOKABLE bool useLanguage(const QString &language) { return m_catalogue.use(language, m_engine); }

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        m_engine = engine;
        QmlTestSetup::qmlEngineAvailable(engine);
    }

private:
    QQmlEngine *m_engine = nullptr;
    TestBench::CatalogueSwitch m_catalogue;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_profiles_qml, ProfilesSetup)
#include "tst_profiles_qml.moc"
