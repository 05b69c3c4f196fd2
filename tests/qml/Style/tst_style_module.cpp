#include "qml/QmlEngineSetup.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QMetaProperty>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QtTest>

#include <memory>

namespace {

std::unique_ptr<QQmlEngine> makeEngine()
{
    auto engine = std::make_unique<QQmlEngine>();
    Tavrin::Qml::setUpEngine(*engine);
    return engine;
}

std::unique_ptr<QObject> create(QQmlEngine &engine, const QByteArray &source)
{
    QQmlComponent component(&engine);
    component.setData(source, QUrl(QStringLiteral("qrc:/test/Document.qml")));
    std::unique_ptr<QObject> object(component.create());
    if (!object)
        qWarning().noquote() << component.errorString();
    return object;
}

// The three singletons of an engine, as one object's properties.
const QByteArray singletonsDocument = "import QtQml\n"
                                      "import Nv.Style 1.0\n"
                                      "QtObject {\n"
                                      "    readonly property QtObject palettes: Palettes\n"
                                      "    readonly property QtObject fonts: Fonts\n"
                                      "    readonly property QtObject assets: Assets\n"
                                      "}\n";

// Every readable value of `object` that is no object: the colours, fonts and
// paths of a singleton.
QVariantMap valuesOf(const QObject *object)
{
    QVariantMap values;
    const QMetaObject *meta = object->metaObject();
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const QVariant value = property.read(object);
        if (!(value.metaType().flags() & QMetaType::PointerToQObject))
            values.insert(QString::fromLatin1(property.name()), value);
    }
    return values;
}

} // namespace

// The style module as the program links it: its types over Qt Quick
// Controls, one set of singletons per engine and its font.
class TestStyleModule : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void noControlsStyleSelected();
    void buttonShadowsControls_data();
    void buttonShadowsControls();
    void singletonsPerEngine();
    void typesInSecondEngine_data();
    void typesInSecondEngine();
    void interWeightsMeasureApart();
};

// Fontconfig sees no font named Inter here (see CMakeLists.txt): where the
// style's Inter shows, it came from the resources.
void TestStyleModule::initTestCase()
{
    QVERIFY2(!QFontDatabase::families().contains(QStringLiteral("Inter")), "the system's Inter would hide ours");
}

void TestStyleModule::noControlsStyleSelected()
{
    QVERIFY(!QFile::exists(QStringLiteral(":/qtquickcontrols2.conf")));
    QVERIFY(qEnvironmentVariableIsEmpty("QT_QUICK_CONTROLS_STYLE"));
}

void TestStyleModule::buttonShadowsControls_data()
{
    QTest::addColumn<QByteArray>("imports");
    QTest::addColumn<bool>("styled");
    QTest::newRow("Controls, then the style") << QByteArray("import QtQuick.Controls\nimport Nv.Style 1.0\n") << true;
    QTest::newRow("Controls.Basic, then the style")
        << QByteArray("import QtQuick.Controls.Basic\nimport Nv.Style 1.0\n") << true;
    QTest::newRow("Controls alone") << QByteArray("import QtQuick.Controls\n") << false;
}

// The later unqualified import decides which Button a document gets.
void TestStyleModule::buttonShadowsControls()
{
    QFETCH(QByteArray, imports);
    QFETCH(bool, styled);
    auto engine = makeEngine();
    const auto button = create(*engine, "import QtQuick\n" + imports + "Button { text: \"OK\" }\n");
    QVERIFY(button);
    const QSizeF size(button->property("implicitWidth").toReal(), button->property("implicitHeight").toReal());
    const QFont font = button->property("font").value<QFont>();
    if (styled) {
        QCOMPARE(size, QSizeF(124, 24));
        QCOMPARE(font.family(), QStringLiteral("Inter"));
        QCOMPARE(font.pixelSize(), 12);
    } else {
        QVERIFY2(size != QSizeF(124, 24), qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
        QVERIFY(font.family() != QStringLiteral("Inter"));
    }
}

// Each engine has its own Palettes, Fonts and Assets, with equal values.
void TestStyleModule::singletonsPerEngine()
{
    auto first = makeEngine();
    auto second = makeEngine();
    const auto a = create(*first, singletonsDocument);
    const auto b = create(*second, singletonsDocument);
    QVERIFY(a && b);
    for (const char *name : {"palettes", "fonts", "assets"}) {
        const auto *mine = a->property(name).value<QObject *>();
        const auto *theirs = b->property(name).value<QObject *>();
        QVERIFY2(mine && theirs, name);
        QVERIFY2(mine != theirs, name);
        const QVariantMap values = valuesOf(mine);
        QVERIFY2(values.size() >= 2, name);
        QCOMPARE(values, valuesOf(theirs));
    }
    QCOMPARE(valuesOf(a->property("palettes").value<QObject *>()).size(), 23);
    QCOMPARE(valuesOf(a->property("fonts").value<QObject *>()).size(), 18);
}

void TestStyleModule::typesInSecondEngine_data()
{
    QTest::addColumn<QByteArray>("declaration");
    for (const char *type : {"Button", "CheckDelegate", "ComboBox", "Menu", "MenuItem", "ProgressBar", "RadioDelegate",
                             "ScrollBar", "ScrollView", "Slider", "Switch", "TabButton", "ToolTip"}) {
        QTest::newRow(type) << QByteArray(type) + " {}";
    }
    QTest::newRow("SvgIconImage") << QByteArray("SvgIconImage { source: \"\"; color: \"white\"; sourceSize: Qt.size(20, 20) }");
}

// A second engine finds version 1.0 with every type.
void TestStyleModule::typesInSecondEngine()
{
    QFETCH(QByteArray, declaration);
    auto first = makeEngine();
    QVERIFY(create(*first, singletonsDocument));
    auto second = makeEngine();
    const auto object = create(*second, "import QtQuick\nimport Nv.Style 1.0\n" + declaration + "\n");
    QVERIFY(object);
}

// The font comes from the resources, and its four weights render apart.
void TestStyleModule::interWeightsMeasureApart()
{
    auto engine = makeEngine();
    const auto singletons = create(*engine, singletonsDocument);
    QVERIFY(singletons);
    QVERIFY(QFontDatabase::families().contains(QStringLiteral("Inter")));

    const QString sample = QStringLiteral("Hamburgefonstiv 0123456789");
    qreal previous = 0;
    for (const auto weight : {QFont::Normal, QFont::DemiBold, QFont::Bold, QFont::Black}) {
        QFont font(QStringLiteral("Inter"));
        font.setPixelSize(14);
        font.setWeight(weight);
        QCOMPARE(QFontInfo(font).family(), QStringLiteral("Inter"));
        QCOMPARE(QFontInfo(font).weight(), int(weight));
        const qreal width = QFontMetricsF(font).horizontalAdvance(sample);
        QVERIFY2(width > previous, qPrintable(QStringLiteral("weight %1: %2 after %3").arg(int(weight)).arg(width).arg(previous)));
        previous = width;
    }
}

QTEST_MAIN(TestStyleModule)
#include "tst_style_module.moc"
