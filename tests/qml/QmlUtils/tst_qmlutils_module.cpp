#include "qml/QmlEngineSetup.h"

#include <QFile>
#include <QJsonArray>
#include <QPluginLoader>
#include <QQmlEngine>
#include <QtTest>

namespace {

QStringList resourceLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

// What the build puts into the program for the utility and style modules:
// module descriptions, the folder qmldirs, the shader packages and the
// plug-ins.
class TestQmlUtilsModule : public QObject
{
    Q_OBJECT

private slots:
    void moduleDescriptions_data();
    void moduleDescriptions();
    void folderQmldirs_data();
    void folderQmldirs();
    void shaderPackages_data();
    void shaderPackages();
    void staticPlugins();
};

void TestQmlUtilsModule::moduleDescriptions_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("lines");
    // linktarget and typeinfo name what this build makes; checked by prefix.
    QTest::newRow("Nv.QmlUtils") << ":/qt/qml/Nv/QmlUtils/qmldir"
                                 << QStringList{"module Nv.QmlUtils",
                                                "linktarget ",
                                                "optional plugin ",
                                                "classname Nv_QmlUtilsPlugin",
                                                "typeinfo ",
                                                "depends QtQuick",
                                                "prefer :/qt/qml/Nv/QmlUtils/",
                                                "HexCodeInputFilter 1.0 qml/HexCodeInputFilter.qml",
                                                "ScaleCalculator 1.0 qml/ScaleCalculator.qml",
                                                "singleton ColorUtils 1.0 qml_singleton/ColorUtils.qml",
                                                "singleton ModelUtils 1.0 qml_singleton/ModelUtils.qml"};
    QTest::newRow("Nv.KeyUtils") << ":/qt/qml/Nv/KeyUtils/qmldir"
                                 << QStringList{"module Nv.KeyUtils", "linktarget ", "optional plugin ",
                                                "classname Nv_KeyUtilsPlugin", "typeinfo ",
                                                "prefer :/qt/qml/Nv/KeyUtils/"};
    QTest::newRow("Nv.Style") << ":/qt/qml/Nv/Style/qmldir"
                              << QStringList{"module Nv.Style",
                                             "linktarget ",
                                             "optional plugin ",
                                             "classname Nv_StylePlugin",
                                             "typeinfo ",
                                             "depends QtQuick",
                                             "depends QtQuick.Templates",
                                             "depends QtQuick.Controls",
                                             "depends QtQuick.Layouts",
                                             "prefer :/qt/qml/Nv/Style/",
                                             "BoxShadow 1.0 qml/BoxShadow.qml",
                                             "Button 1.0 qml/Button.qml",
                                             "CheckDelegate 1.0 qml/CheckDelegate.qml",
                                             "ComboBox 1.0 qml/ComboBox.qml",
                                             "DeferredToolTip 1.0 qml/DeferredToolTip.qml",
                                             "Menu 1.0 qml/Menu.qml",
                                             "MenuItem 1.0 qml/MenuItem.qml",
                                             "ProgressBar 1.0 qml/ProgressBar.qml",
                                             "RadioDelegate 1.0 qml/RadioDelegate.qml",
                                             "ScrollBar 1.0 qml/ScrollBar.qml",
                                             "ScrollView 1.0 qml/ScrollView.qml",
                                             "Slider 1.0 qml/Slider.qml",
                                             "SvgIconImage 1.0 qml/SvgIconImage.qml",
                                             "Switch 1.0 qml/Switch.qml",
                                             "TabButton 1.0 qml/TabButton.qml",
                                             "ToolTip 1.0 qml/ToolTip.qml",
                                             "singleton Assets 1.0 qml_singleton/Assets.qml",
                                             "singleton Fonts 1.0 qml_singleton/Fonts.qml",
                                             "singleton Palettes 1.0 qml_singleton/Palettes.qml"};
}

void TestQmlUtilsModule::moduleDescriptions()
{
    QFETCH(QString, path);
    QFETCH(QStringList, lines);
    const QStringList actual = resourceLines(path);
    QCOMPARE(actual.size(), lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        QVERIFY2(actual.at(i).startsWith(lines.at(i)), qPrintable(actual.at(i)));
}

void TestQmlUtilsModule::folderQmldirs_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("line");
    QTest::newRow("QmlUtils/qml") << ":/qt/qml/Nv/QmlUtils/qml/qmldir" << "prefer :/qt/qml/Nv/QmlUtils/";
    QTest::newRow("QmlUtils/qml_singleton") << ":/qt/qml/Nv/QmlUtils/qml_singleton/qmldir"
                                            << "prefer :/qt/qml/Nv/QmlUtils/";
    QTest::newRow("SvgUtils/qml") << ":/qt/qml/Nv/SvgUtils/qml/qmldir" << "prefer :/qt/qml/Nv/SvgUtils/";
    QTest::newRow("Style/qml") << ":/qt/qml/Nv/Style/qml/qmldir" << "prefer :/qt/qml/Nv/Style/";
    QTest::newRow("Style/qml_singleton") << ":/qt/qml/Nv/Style/qml_singleton/qmldir" << "prefer :/qt/qml/Nv/Style/";
}

void TestQmlUtilsModule::folderQmldirs()
{
    QFETCH(QString, path);
    QFETCH(QString, line);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(file.readAll()), line + u'\n');
}

void TestQmlUtilsModule::shaderPackages_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("opacity mask") << ":/shaders/opacity-mask.frag.qsb";
    QTest::newRow("colorize") << ":/shaders/colorize.frag.qsb";
}

// A package is a length-prefixed zlib stream, the serialized shader.
void TestQmlUtilsModule::shaderPackages()
{
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray packed = file.readAll();
    QVERIFY(packed.size() > 4);
    const QByteArray serialized = qUncompress(packed);
    QVERIFY(!serialized.isEmpty());
    // Variants carry their sources as text: the GLSL declares the
    // element's coordinate as the name the default vertex shader writes.
    QVERIFY(serialized.contains("qt_TexCoord0"));
    QVERIFY(serialized.contains("qt_Opacity"));
    QVERIFY(serialized.contains("main0"));
}

// The engine set-up imports every module's plug-in, found by its URI.
void TestQmlUtilsModule::staticPlugins()
{
    QQmlEngine engine;
    Tavrin::Qml::setUpEngine(engine);
    QMap<QString, QStringList> uris;
    for (const QStaticPlugin &plugin : QPluginLoader::staticPlugins()) {
        const QJsonObject meta = plugin.metaData();
        if (meta.value(QLatin1String("IID")).toString() != QLatin1String("org.qt-project.Qt.QQmlEngineExtensionInterface"))
            continue;
        QStringList list;
        for (const QJsonValue &uri : meta.value(QLatin1String("uri")).toArray())
            list.append(uri.toString());
        uris.insert(meta.value(QLatin1String("className")).toString(), list);
    }
    QCOMPARE(uris.value(QStringLiteral("Nv_QmlUtilsPlugin")), QStringList{"Nv.QmlUtils"});
    QCOMPARE(uris.value(QStringLiteral("Nv_KeyUtilsPlugin")), QStringList{"Nv.KeyUtils"});
    QCOMPARE(uris.value(QStringLiteral("Nv_StylePlugin")), QStringList{"Nv.Style"});
}

QTEST_GUILESS_MAIN(TestQmlUtilsModule)
#include "tst_qmlutils_module.moc"
