#include "qml/QmlEngineSetup.h"

#include <QFile>
#include <QPluginLoader>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlEngineExtensionInterface>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

std::optional<QStaticPlugin> mimicPlugin()
{
    for (const QStaticPlugin &plugin : QPluginLoader::staticPlugins()) {
        if (plugin.metaData().value(QLatin1String("className")).toString() == QLatin1String("Nv_MimicPlugin"))
            return plugin;
    }
    return std::nullopt;
}

} // namespace

// The LED preview module as the program links it: its plug-in, its
// description and its import.
class TestMimicModule : public QObject
{
    Q_OBJECT

private slots:
    void pluginIsOneInstance();
    void pluginCasts();
    void pluginMetaData();
    void moduleDescription();
    void importWorks();
};

void TestMimicModule::pluginIsOneInstance()
{
    const auto plugin = mimicPlugin();
    QVERIFY(plugin);
    QObject *first = plugin->instance();
    QVERIFY(first);
    QCOMPARE(plugin->instance(), first);
    QVERIFY(!first->parent());
}

void TestMimicModule::pluginCasts()
{
    const auto plugin = mimicPlugin();
    QVERIFY(plugin);
    QObject *instance = plugin->instance();
    QCOMPARE(instance->qt_metacast("Nv_MimicPlugin"), static_cast<void *>(instance));
    auto *extension = qobject_cast<QQmlEngineExtensionInterface *>(instance);
    QVERIFY(extension);
    QCOMPARE(instance->qt_metacast(QQmlEngineExtensionInterface_iid), static_cast<void *>(extension));
    QVERIFY(!instance->qt_metacast("Nv_IlluminationPlugin"));
}

void TestMimicModule::pluginMetaData()
{
    const auto plugin = mimicPlugin();
    QVERIFY(plugin);
    const QJsonObject meta = plugin->metaData();
    QCOMPARE(meta.value(QLatin1String("IID")).toString(), QLatin1String(QQmlEngineExtensionInterface_iid));
    QCOMPARE(meta.value(QLatin1String("uri")).toArray(), QJsonArray{QStringLiteral("Nv.Mimic")});
    // The header names the Qt the plug-in was built with.
    const int version = meta.value(QLatin1String("version")).toInt();
    QCOMPARE(version >> 16, QT_VERSION_MAJOR);
    QCOMPARE((version >> 8) & 0xff, QT_VERSION_MINOR);
}

void TestMimicModule::moduleDescription()
{
    QFile file(QStringLiteral(":/qt/qml/Nv/Mimic/qmldir"));
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    QVERIFY2(!lines.isEmpty() && lines.first() == QLatin1String("module Nv.Mimic"), qPrintable(lines.join(u'|')));
    QVERIFY(lines.contains(QLatin1String("classname Nv_MimicPlugin")));
    QVERIFY(lines.contains(QLatin1String("prefer :/qt/qml/Nv/Mimic/")));
    QVERIFY(std::any_of(lines.cbegin(), lines.cend(),
                        [](const QString &line) { return line.startsWith(QLatin1String("optional plugin ")); }));
}

void TestMimicModule::importWorks()
{
    QQmlEngine engine;
    Tavrin::Qml::setUpEngine(engine);
    QQmlComponent component(&engine);
    component.setData("import QtQml\nimport Nv.Mimic 1.0\nQtObject {}\n", QUrl());
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
}

QTEST_GUILESS_MAIN(TestMimicModule)
#include "tst_mimic_module.moc"
