// The document reader on small documents: the values each section yields,
// and the documents it refuses, each with the message that names the fault.

#include "profiles/webimport/WebDocument.h"
#include "profiles/webimport/WebPictures.h"

#include "common/TestPictures.h"
#include "foundation/JsonErrors.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QTest>

using namespace WebProfiles;
namespace B = DeviceProtocol::Bindings;
namespace L = Profiles::Lightings;
using K = DeviceKey::Id;

namespace {

const QString kKey = QStringLiteral("vid=0x1a2b&pid=0x00ff");

enum Section { Lighting = 1, KeyBindingsSection = 2, MediaDockSection = 4, Numpad = 8, Dpi = 16 };

ModelSections model(int sections, QList<B::BindingLayer> layers = {B::BindingLayer::Common, B::BindingLayer::Fn1})
{
    ModelSections m;
    m.settingsKey = kKey;
    m.modelName = QStringLiteral("Kestrel");
    m.lighting = sections & Lighting;
    m.keyBindings = sections & KeyBindingsSection;
    m.mediaDock = sections & MediaDockSection;
    m.numpad = sections & Numpad;
    m.mouseDpi = sections & Dpi;
    // Key_F1 has no number on this model; 7 is shared by two keys.
    m.keyMapping = {{K::Key_A, 4},         {K::Key_B, 5},         {K::Key_Escape, 41}, {K::Key_F1, -1},
                    {K::Key_D, 7},         {K::Key_C, 7},         {K::Key_NumpadImage0, 200},
                    {K::Key_NumpadImage7, 207}};
    m.layers = layers;
    return m;
}

QString picture(const char *format, const char *mime)
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(QColor(10, 200, 30));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(image))
        qFatal("cannot write %s", format);
    return QStringLiteral("data:%1;base64,%2").arg(QLatin1String(mime), QString::fromLatin1(bytes.toBase64()));
}

QByteArray document(const QString &entry, const QString &top = {})
{
    return QStringLiteral(R"({"version":1,"profiles":[{"name":"Imported","deviceSettings":{"%1":%2}}]%3})")
            .arg(kKey, entry, top.isEmpty() ? QString() : u","_qs + top)
            .toUtf8();
}

const char *kLighting = R"("lighting":{"TOP":{"enabled":true,"mode":1,"data":{"General":{"effect":"Matrix",
    "colorMode":1,"colorData":{"index":1,"data":{"first":{"r":255,"g":0,"b":0},"second":{"r":0,"g":0,"b":255}}},
    "direction":2,"speed":40,"brightness":90}}}})";

const char *kMediaDock = R"("mediaDock":{"menuColor":{"r":1,"g":2,"b":3},"screenTurnOffEnabled":false,
    "screenTurnOffTimeout":120,"screensaverEnabled":true,"screensaverMode":1,"screensaverTimeout":45,
    "screensaverClockMode":1})";

DocumentValues read(const QByteArray &bytes, const ModelSections &m)
{
    return readDocument(bytes, {m});
}

} // namespace

class TestWebImportDocument : public QObject
{
    Q_OBJECT

private slots:
    void settingsKeysAreLowercasePaddedHex()
    {
        QCOMPARE(settingsKey({0x1A2B, 0xFF}), QStringLiteral("vid=0x1a2b&pid=0x00ff"));
        QCOMPARE(settingsKey({0, 0xFFFF}), QStringLiteral("vid=0x0000&pid=0xffff"));
    }

    void unknownAndMistypedKeysAreIgnored()
    {
        const QByteArray bytes = R"({"version":1.0,"profiles":[{"name":"","deviceSettings":{
            "vid=0x1A2B&pid=0xFF":{"lighting":7},"vid=0x9999&pid=0x0001":3}}]})";
        const DocumentValues values = read(bytes, model(Lighting));
        QCOMPARE(values.name, QString());
        QVERIFY(values.devices.isEmpty());
    }

    void sectionsOfUnsupportedKindsAreNotRead()
    {
        // "lighting" is garbage, but this model has no lighting.
        const DocumentValues values = read(document(R"({"lighting":"x","miceDPI":[]})"), model(Dpi));
        QCOMPARE(values.devices.size(), 1);
        QVERIFY(!values.devices[0].lighting);
        QVERIFY(values.devices[0].mouseDpi->isEmpty());
    }

    void lighting()
    {
        const DocumentValues values = read(document(u"{"_qs + QLatin1String(kLighting) + u"}"_qs), model(Lighting));
        const LightingValues &l = *values.devices.at(0).lighting;
        QVERIFY(l.enabled);
        QCOMPARE(l.effect, Lightings::Effect::Matrix);
        QCOMPARE(l.colorMode, Lightings::ColorMode::DualColor);
        QCOMPARE(l.direction, Lightings::Direction::Left);
        QCOMPARE(l.colorData, L::ColorData(L::DualColor {QColor(255, 0, 0), QColor(0, 0, 255)}));
        QCOMPARE(l.speed, 40);
        QCOMPARE(l.brightness, 90);
    }

    void gradientStopsKeepTheirOrder()
    {
        const QByteArray bytes = document(R"({"lighting":{"TOP":{"enabled":false,"mode":1,"data":{"General":{
            "effect":"Static","colorMode":0,"colorData":{"index":2,"data":[{"first":{"r":0,"g":0,"b":0},"second":100},
            {"first":{"r":9,"g":8,"b":7},"second":50},{"first":{"r":255,"g":0.5,"b":0},"second":0}]},
            "direction":0,"speed":0,"brightness":0}}}}})");
        const LightingValues l = *read(bytes, model(Lighting)).devices.at(0).lighting;
        QVERIFY(!l.enabled);
        // The colour mode and the data's own index are taken as they are.
        QCOMPARE(l.colorMode, Lightings::ColorMode::SingleColor);
        const L::Gradient expected {{QColor(0, 0, 0), 1.0}, {QColor(9, 8, 7), 0.5}, {QColor(255, 0, 0), 0.0}};
        QCOMPARE(l.colorData, L::ColorData(expected));
    }

    void keyBindings()
    {
        const QByteArray bytes = document(R"({"keyBindings":{"enabled":true,"data":{
            "0":[{"type":1,"key":4,"data":{"key":5,"modifiers":[1,2,1]}},
                 {"type":1,"key":5,"data":{"fKey":115,"modifiers":[3]}},
                 {"type":2,"key":41,"data":{"action":10}},
                 {"type":8,"data":{}},
                 {"type":3,"key":7,"data":{"actionType":"KeyBindMouseButtonAction","mouseButtonSettings":"Auto Fire","action":4,"autoFire":200}},
                 {"type":12,"key":4,"data":{}}],
            "1":[{"type":1,"key":4,"data":{"specialKey":65}},
                 {"type":1,"key":5,"data":{"key":4,"fKey":"x"}},
                 {"type":3,"key":41,"data":{"actionType":"KeyBindMouseScrollAction","action":2}},
                 {"type":3,"key":7,"data":{"actionType":"KeyBindMouseButtonAction","mouseButtonSettings":"auto fire","action":1}}]}}})");
        const KeyBindingValues values = *read(bytes, model(KeyBindingsSection)).devices.at(0).keyBindings;
        QVERIFY(values.enabled);
        QCOMPARE(values.layers.size(), 2);
        QCOMPARE(values.layers[0].first, B::BindingLayer::Common);
        const B::LayerBindings &common = values.layers[0].second;
        // The later element for Key_A wins; the profile binding is dropped;
        // a number two keys share goes to the key of the lower id (Key_D).
        QCOMPARE(common.size(), 4);
        QCOMPARE(common.value(K::Key_A), B::Binding(B::DisabledBinding {}));
        QCOMPARE(common.value(K::Key_B), B::Binding(B::StandardKeyBinding {K::Key_F24, {}}));
        QCOMPARE(common.value(K::Key_Escape), B::Binding(B::MediaBinding {B::MediaAction::SpecificSound, {}}));
        QCOMPARE(common.value(K::Key_D), B::Binding(B::MouseButtonBinding {B::MouseButtonAction::Forward, false, false, 200}));

        const B::LayerBindings &fn = values.layers[1].second;
        QCOMPARE(fn.value(K::Key_A), B::Binding(B::SpecialKeyBinding {QChar(u'A')}));
        QCOMPARE(fn.value(K::Key_B), B::Binding(B::StandardKeyBinding {K::Key_A, {}}));
        QCOMPARE(fn.value(K::Key_Escape), B::Binding(B::MouseScrollBinding {B::MouseScrollAction::ScrollDown}));
        QCOMPARE(fn.value(K::Key_D), B::Binding(B::MouseButtonBinding {B::MouseButtonAction::LeftBtn, false, false, 0}));
    }

    void modifiersAreMovedToTheProgramBits()
    {
        const QByteArray bytes = document(R"({"keyBindings":{"enabled":false,"data":{
            "0":[{"type":1,"key":4,"data":{"key":5,"modifiers":[1,2,1,128]}}],"1":[]}}})");
        const KeyBindingValues values = *read(bytes, model(KeyBindingsSection)).devices.at(0).keyBindings;
        const auto binding = std::get<B::StandardKeyBinding>(values.layers[0].second.value(K::Key_A).impl);
        QCOMPARE(int(binding.key), int(K::Key_B));
        QCOMPARE(int(binding.modifiers), 4 | 1 | 128);
    }

    void emptyLayerOfAMissingLayerIsSkipped()
    {
        const QByteArray bytes = document(R"({"keyBindings":{"enabled":true,"data":{"0":[],
            "1":[{"type":5,"key":999,"data":{}}]}}})");
        const KeyBindingValues values =
                *read(bytes, model(KeyBindingsSection, {B::BindingLayer::Common})).devices.at(0).keyBindings;
        QCOMPARE(values.layers.size(), 1);
        QVERIFY(values.layers[0].second.isEmpty());
    }

    void mediaDockAndPictures()
    {
        const QString png = picture("png", "IMAGE/PNG");
        const QString webp = picture("webp", "image/webp");
        const QByteArray bytes = document(u"{"_qs + QLatin1String(kMediaDock) + u"}"_qs,
                                          QStringLiteral(R"("mediaDockCurrentImage":"%1","numpadImageBindings":[
                                              {"key":207,"icon":"%2"},{"key":200,"icon":"data:image/gif;base64,R0lG"}])")
                                                  .arg(png, webp));
        const DeviceValues device = read(bytes, model(MediaDockSection | Numpad)).devices.at(0);
        const MediaDockSettings settings = *device.mediaDock->settings;
        QCOMPARE(settings.menuColor, QColor(1, 2, 3));
        QVERIFY(!settings.screenTurnOffEnabled);
        QCOMPARE(settings.screenTurnOffTimeout, 120);
        QVERIFY(settings.screensaverEnabled);
        QCOMPARE(settings.screensaverMode, MediaDock::ScreensaverMode::Clock);
        QCOMPARE(settings.screensaverTimeout, 45);
        QCOMPARE(settings.clockMode, MediaDock::ClockMode::Clock24h);

        // PNG (the type in capitals) becomes WebP; WebP is kept byte for byte;
        // an unknown type gives an empty picture.
        const QByteArray screensaver = device.mediaDock->screensaver.webp;
        QVERIFY(screensaver.startsWith("RIFF"));
        QCOMPARE(QImage::fromData(screensaver).size(), QSize(8, 6));
        QCOMPARE(device.numpad->images.size(), 2);
        QCOMPARE(int(device.numpad->images[0].first), int(K::Key_NumpadImage7));
        QCOMPARE(device.numpad->images[0].second.webp, Pictures::decodeImageDataUrl(webp).data);
        QCOMPARE(int(device.numpad->images[1].first), int(K::Key_NumpadImage0));
        QVERIFY(device.numpad->images[1].second.webp.isEmpty());
    }

    // A camera's JPEG or an editor's PNG, its pixels on their side with the
    // Exif orientation that shows them upright, becomes an upright WebP, as a
    // picked file does.
    void turnedPictureIsTakenUpright_data()
    {
        QTest::addColumn<bool>("png");
        QTest::newRow("jpeg") << false;
        QTest::newRow("png, its eXIf chunk") << true;
    }
    void turnedPictureIsTakenUpright()
    {
        QFETCH(bool, png);
        const QImage upright = TestPictures::quadrants(QSize(20, 40), Qt::red, Qt::green, Qt::blue, Qt::yellow);
        const QString url = png ? QStringLiteral("data:image/png;base64,")
                                          + QString::fromLatin1(TestPictures::orientedPng(upright, 6).toBase64())
                                : QStringLiteral("data:image/jpeg;base64,")
                                          + QString::fromLatin1(TestPictures::orientedJpeg(upright, 6).toBase64());
        const QByteArray bytes = document(u"{"_qs + QLatin1String(kMediaDock) + u"}"_qs,
                                          u"\"mediaDockCurrentImage\":\""_qs + url + u"\""_qs);
        const QImage taken = QImage::fromData(read(bytes, model(MediaDockSection)).devices.at(0).mediaDock->screensaver.webp);
        QCOMPARE(taken.size(), QSize(20, 40));
        const QColor topLeft = taken.pixelColor(5, 10);
        QVERIFY2(topLeft.red() > 200 && topLeft.green() < 60 && topLeft.blue() < 60, qPrintable(topLeft.name()));
    }

    void mediaDockSettingsFallBackToDefaults_data()
    {
        QTest::addColumn<QString>("settings");
        QTest::newRow("screensaverMode 0") << QString::fromLatin1(kMediaDock).replace(u"\"screensaverMode\":1"_qs, u"\"screensaverMode\":0"_qs);
        QTest::newRow("screensaverMode 3") << QString::fromLatin1(kMediaDock).replace(u"\"screensaverMode\":1"_qs, u"\"screensaverMode\":3"_qs);
        QTest::newRow("no menuColor") << QString::fromLatin1(kMediaDock).replace(u"\"menuColor\""_qs, u"\"menuColour\""_qs);
        QTest::newRow("clock mode 2") << QString::fromLatin1(kMediaDock).replace(u"\"screensaverClockMode\":1"_qs, u"\"screensaverClockMode\":2"_qs);
    }
    void mediaDockSettingsFallBackToDefaults()
    {
        QFETCH(QString, settings);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Import failed: ")));
        QTest::ignoreMessage(QtWarningMsg, "Use default property settings");
        const QByteArray bytes = document(u"{"_qs + settings + u"}"_qs,
                                          u"\"mediaDockCurrentImage\":\""_qs + picture("png", "image/png") + u"\""_qs);
        const DeviceValues device = read(bytes, model(MediaDockSection)).devices.at(0);
        QVERIFY(!device.mediaDock->settings);
        // The picture is still taken.
        QVERIFY(!device.mediaDock->screensaver.webp.isEmpty());
    }

    void dpiLevels()
    {
        const DocumentValues values = read(document(R"({"miceDPI":[{"enabled":true,"value":800},
            {"enabled":false,"value":1600},{"value":65535,"enabled":true}]})"), model(Dpi));
        const QList<DpiLevelValue> levels = *values.devices.at(0).mouseDpi;
        QCOMPARE(levels.size(), 3);
        QCOMPARE(levels[0].value, 800);
        QVERIFY(levels[0].enabled);
        QCOMPARE(levels[1].value, 1600);
        QVERIFY(!levels[1].enabled);
        QCOMPARE(levels[2].value, 65535);
    }

    void refused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("sections");
        QTest::addColumn<QString>("message");
        const QString entryPath = u"root.profiles[0].deviceSettings."_qs + kKey;
        const QString bindings = entryPath + u".keyBindings.data."_qs;
        const QString general = entryPath + u".lighting.TOP.data.General."_qs;
        auto bindingDoc = [](const char *layer0, const char *layer1 = "[]") {
            return document(QStringLiteral(R"({"keyBindings":{"enabled":true,"data":{"0":%1,"1":%2}}})")
                                    .arg(QLatin1String(layer0), QLatin1String(layer1)));
        };
        auto lightingDoc = [](const char *from, const char *to) {
            return document(u"{"_qs + QString::fromLatin1(kLighting).replace(QLatin1String(from), QLatin1String(to)) + u"}"_qs);
        };
        const QString png = picture("png", "image/png");

        QTest::newRow("empty file") << QByteArray() << 0 << "Invalid json: illegal value";
        QTest::newRow("scalar") << QByteArray("1") << 0 << "Invalid json: illegal value";
        QTest::newRow("array") << QByteArray("[]") << 0 << "Invalid json: no error occurred";
        QTest::newRow("no version") << QByteArray(R"({"profiles":[]})") << 0 << "Value root.version not found";
        QTest::newRow("version 1.5") << QByteArray(R"({"version":1.5})") << 0 << R"(Cannot parse int from "" at root.version)";
        QTest::newRow("version text") << QByteArray(R"({"version":"1"})") << 0 << R"(Cannot parse int from "1" at root.version)";
        QTest::newRow("version 2") << QByteArray(R"({"version":2})") << 0 << "Unsupported version: 2";
        QTest::newRow("version 0.5") << QByteArray(R"({"version":0.5})") << 0 << "Unsupported version: 0";
        QTest::newRow("no profiles") << QByteArray(R"({"version":1})") << 0 << "Cannot parse array root.profiles";
        QTest::newRow("no profile") << QByteArray(R"({"version":1,"profiles":[]})") << 0 << "Unsupported format: Invalid profiles count:0";
        QTest::newRow("two profiles") << QByteArray(R"({"version":1,"profiles":[{},{}]})") << 0 << "Unsupported format: Invalid profiles count:2";
        QTest::newRow("no name") << QByteArray(R"({"version":1,"profiles":[7]})") << 0 << "Value root.profiles[0].name not found";
        QTest::newRow("no settings") << QByteArray(R"({"version":1,"profiles":[{"name":"a","deviceSettings":[]}]})") << 0
                                     << "Cannot parse object root.profiles[0].deviceSettings";
        QTest::newRow("entry not an object") << document("[]") << 0 << u"Cannot parse object "_qs + entryPath;
        QTest::newRow("too large") << QByteArray(kMaxDocumentBytes + 1, ' ') << 0
                                   << u"Unsupported format: Document of %1 bytes is larger than %2 bytes"_qs
                                              .arg(kMaxDocumentBytes + 1).arg(kMaxDocumentBytes);

        QTest::newRow("no lighting") << document(R"({"keyBindings":{}})") << int(Lighting) << u"Cannot parse object "_qs + entryPath + u".lighting"_qs;
        QTest::newRow("mode 2") << lightingDoc(R"("mode":1)", R"("mode":2)") << int(Lighting)
                                << uR"(Cannot parse LightingMode from "2" at )"_qs + entryPath + u".lighting.TOP.mode"_qs;
        QTest::newRow("effect in lower case") << lightingDoc("Matrix", "matrix") << int(Lighting)
                                              << uR"(Cannot parse Effect from "matrix" at )"_qs + general + u"effect"_qs;
        QTest::newRow("effect number") << lightingDoc(R"("Matrix")", "0") << int(Lighting)
                                       << uR"(Cannot parse QString from "" at )"_qs + general + u"effect"_qs;
        QTest::newRow("direction 6") << lightingDoc(R"("direction":2)", R"("direction":6)") << int(Lighting)
                                     << uR"(Cannot parse Direction from "6" at )"_qs + general + u"direction"_qs;
        QTest::newRow("red 300") << lightingDoc(R"("r":255)", R"("r":300)") << int(Lighting)
                                 << uR"(Cannot parse number in 0..255 from "300" at )"_qs + general + u"colorData.data.first.r"_qs;
        QTest::newRow("green 2.5") << lightingDoc(R"("g":0,"b":255)", R"("g":2.5,"b":255)") << int(Lighting)
                                   << uR"(Cannot parse int from "" at )"_qs + general + u"colorData.data.second.g"_qs;
        QTest::newRow("speed 1000") << lightingDoc(R"("speed":40)", R"("speed":1000)") << int(Lighting)
                                    << uR"(Cannot parse number in 0..100 from "1000" at )"_qs + general + u"speed"_qs;
        QTest::newRow("brightness -5") << lightingDoc(R"("brightness":90)", R"("brightness":-5)") << int(Lighting)
                                       << uR"(Cannot parse number in 0..100 from "-5" at )"_qs + general + u"brightness"_qs;
        QTest::newRow("stop at 150") << lightingDoc(R"("index":1,"data":{"first":{"r":255,"g":0,"b":0},"second":{"r":0,"g":0,"b":255}})",
                                                    R"("index":2,"data":[{"first":{"r":1,"g":1,"b":1},"second":150}])")
                                     << int(Lighting)
                                     << uR"(Cannot parse number in 0..100 from "150" at )"_qs + general + u"colorData.data[0].second"_qs;
        QTest::newRow("dual without colours") << lightingDoc(R"({"first":{"r":255,"g":0,"b":0},"second":{"r":0,"g":0,"b":255}})", "{}")
                                              << int(Lighting) << u"Cannot parse object "_qs + general + u"colorData.data.second"_qs;

        QTest::newRow("key number unknown") << bindingDoc(R"([{"type":12,"key":99,"data":{}}])") << int(KeyBindingsSection)
                                            << uR"(Cannot parse key of Kestrel from "99" at )"_qs + bindings + u"0[0].key"_qs;
        QTest::newRow("key without number") << bindingDoc(R"([{"type":12,"key":-1,"data":{}}])") << int(KeyBindingsSection)
                                            << uR"(Cannot parse key of Kestrel from "-1" at )"_qs + bindings + u"0[0].key"_qs;
        QTest::newRow("kept binding without key") << bindingDoc(R"([{"type":12,"data":{}}])") << int(KeyBindingsSection)
                                                  << u"Value "_qs + bindings + u"0[0].key not found"_qs;
        QTest::newRow("layer 1 missing") << bindingDoc("[]", "null") << int(KeyBindingsSection) << u"Cannot parse array "_qs + bindings + u"1"_qs;
        QTest::newRow("type 13") << bindingDoc(R"([{"type":13,"data":{}}])") << int(KeyBindingsSection)
                                 << uR"(Cannot parse Function from "13" at )"_qs + bindings + u"0[0].type"_qs;
        QTest::newRow("dropped kind without data") << bindingDoc(R"([{"type":8}])") << int(KeyBindingsSection)
                                                   << u"Cannot parse object "_qs + bindings + u"0[0].data"_qs;
        QTest::newRow("fKey 70") << bindingDoc(R"([{"type":1,"key":4,"data":{"fKey":70}}])") << int(KeyBindingsSection)
                                 << uR"(Cannot parse FKey from "70" at )"_qs + bindings + u"0[0].data.fKey"_qs;
        QTest::newRow("modifiers 3") << bindingDoc(R"([{"type":1,"key":4,"data":{"key":4,"modifiers":[1,3]}}])") << int(KeyBindingsSection)
                                     << uR"(Cannot parse ModifiersFlag from "3" at )"_qs + bindings + u"0[0].data.modifiers[1]"_qs;
        QTest::newRow("modifiers 0.5") << bindingDoc(R"([{"type":1,"key":4,"data":{"key":4,"modifiers":[0.5]}}])") << int(KeyBindingsSection)
                                       << uR"(Cannot parse ModifiersFlag from "0" at )"_qs + bindings + u"0[0].data.modifiers[0]"_qs;
        QTest::newRow("modifiers text first") << bindingDoc(R"([{"type":1,"key":4,"data":{"key":4,"modifiers":[3,"1"]}}])") << int(KeyBindingsSection)
                                              << uR"(Cannot parse int from "1" at )"_qs + bindings + u"0[0].data.modifiers[1]"_qs;
        QTest::newRow("special key 65536") << bindingDoc(R"([{"type":1,"key":4,"data":{"specialKey":65536}}])") << int(KeyBindingsSection)
                                           << uR"(Cannot parse number in 0..65535 from "65536" at )"_qs + bindings + u"0[0].data.specialKey"_qs;
        QTest::newRow("media action 0") << bindingDoc(R"([{"type":2,"key":4,"data":{"action":0}}])") << int(KeyBindingsSection)
                                        << uR"(Cannot parse MediaAction from "0" at )"_qs + bindings + u"0[0].data.action"_qs;
        QTest::newRow("action type number") << bindingDoc(R"([{"type":3,"key":4,"data":{"actionType":0}}])") << int(KeyBindingsSection)
                                            << uR"(Cannot parse QString from "" at )"_qs + bindings + u"0[0].data.actionType"_qs;
        QTest::newRow("auto fire 300") << bindingDoc(R"([{"type":3,"key":4,"data":{"actionType":"KeyBindMouseButtonAction",
                                                        "mouseButtonSettings":"Auto Fire","action":1,"autoFire":300}}])")
                                       << int(KeyBindingsSection)
                                       << uR"(Cannot parse number in 0..255 from "300" at )"_qs + bindings + u"0[0].data.autoFire"_qs;
        QTest::newRow("layer the model lacks") << bindingDoc("[]", R"([{"type":12,"key":4,"data":{}}])") << int(KeyBindingsSection) + 1000
                                               << uR"(Cannot parse layer of Kestrel from "1" at )"_qs + bindings + u"1"_qs;

        QTest::newRow("no screensaver picture") << document(u"{"_qs + QLatin1String(kMediaDock) + u"}"_qs) << int(MediaDockSection)
                                                << "Value root.mediaDockCurrentImage not found";
        QTest::newRow("undecodable png") << document(u"{"_qs + QLatin1String(kMediaDock) + u"}"_qs,
                                                     QStringLiteral(R"("mediaDockCurrentImage":"data:image/png;base64,iVBORw0KGgoAAAA")"))
                                         << int(MediaDockSection)
                                         << R"(Cannot parse picture from "data:image/png;base64" at root.mediaDockCurrentImage)";
        QTest::newRow("undecodable webp") << document(R"({})", QStringLiteral(R"("numpadImageBindings":[{"key":200,"icon":"data:image/webp;base64,UklGRgAAAABXRUJQ"}])"))
                                          << int(Numpad)
                                          << R"(Cannot parse picture from "data:image/webp;base64" at root.numpadImageBindings[0].icon)";
        // A WebP without its 12 bytes of container, which the store would refuse.
        const QString webp = picture("webp", "image/webp");
        const qsizetype comma = webp.indexOf(u',');
        const QString bareVp8 = webp.left(comma + 1)
                + QString::fromLatin1(QByteArray::fromBase64(webp.mid(comma + 1).toLatin1()).mid(12).toBase64());
        QTest::newRow("a bare webp bitstream")
                << document(R"({})", u"\"numpadImageBindings\":[{\"key\":200,\"icon\":\""_qs + bareVp8 + u"\"}]"_qs)
                << int(Numpad)
                << R"(Cannot parse picture from "data:image/webp;base64" at root.numpadImageBindings[0].icon)";
        QTest::newRow("no numpad pictures") << document("{}") << int(Numpad) << "Cannot parse array root.numpadImageBindings";
        QTest::newRow("numpad key not an image key") << document("{}", u"\"numpadImageBindings\":[{\"key\":4,\"icon\":\""_qs + png + u"\"}]"_qs)
                                                     << int(Numpad)
                                                     << R"(Cannot parse numpad image key from "4" at root.numpadImageBindings[0].key)";
        QTest::newRow("numpad key unknown") << document("{}", QStringLiteral(R"("numpadImageBindings":[{"key":201,"icon":""}])"))
                                            << int(Numpad)
                                            << R"(Cannot parse key of Kestrel from "201" at root.numpadImageBindings[0].key)";
        QString many = QStringLiteral(R"({"key":200,"icon":""})");
        for (int i = 0; i < kMaxNumpadImageBindings; ++i)
            many += QStringLiteral(R"(,{"key":200,"icon":""})");
        QTest::newRow("too many numpad pictures") << document("{}", u"\"numpadImageBindings\":["_qs + many + u"]"_qs) << int(Numpad)
                                                  << u"Unsupported format: %1 numpad image bindings, at most %2"_qs
                                                             .arg(kMaxNumpadImageBindings + 1).arg(kMaxNumpadImageBindings);
        QTest::newRow("no miceDPI") << document("{}") << int(Dpi) << u"Cannot parse array "_qs + entryPath + u".miceDPI"_qs;
        QTest::newRow("dpi without enabled") << document(R"({"miceDPI":[{"value":800}]})") << int(Dpi)
                                             << u"Value "_qs + entryPath + u".miceDPI[0].enabled not found"_qs;
        QTest::newRow("dpi 70000") << document(R"({"miceDPI":[{"enabled":true,"value":70000}]})") << int(Dpi)
                                   << uR"(Cannot parse number in 0..65535 from "70000" at )"_qs + entryPath + u".miceDPI[0].value"_qs;
    }
    void refused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, sections);
        QFETCH(QString, message);
        // 1000 and up: the model has only the common layer.
        const ModelSections m = sections >= 1000 ? model(sections - 1000, {B::BindingLayer::Common}) : model(sections);
        try {
            (void)read(bytes, m);
            QFAIL("the document was read");
        } catch (const CommonUtils::JsonParsingError &e) {
            QCOMPARE(QString::fromLatin1(e.what()), message);
        }
    }
};

QTEST_GUILESS_MAIN(TestWebImportDocument)
#include "tst_webimport_document.moc"
