// The reading rules over every reader: a JSON snippet gives either the
// record (as a one-line text) or the exact error with its path.

#include "ManifestDescribe.h"

#include "devices/manifest/ManifestErrors.h"
#include "devices/manifest/ReadingRules.h"
#include "devices/manifest/Sections.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include <functional>

using namespace DeviceManifest;
using namespace ManifestDescribe;
using DeviceProtocol::DeviceLayout::PhysicalLayout;

namespace {

using Reader = std::function<QString(const QJsonValue &, const QStringList &)>;

template <typename F>
Reader describing(F parse)
{
    return [parse](const QJsonValue &value, const QStringList &path) { return describe(parse(value, path)); };
}

const QHash<QString, Reader> &readerTable()
{
    static const QHash<QString, Reader> all = {
        {"int", [](auto &v, auto &p) { return QString::number(parseValue<int>(v, p)); }},
        {"uint16", [](auto &v, auto &p) { return QString::number(parseValue<uint16_t>(v, p)); }},
        {"double", [](auto &v, auto &p) { return QString::number(parseValue<double>(v, p)); }},
        {"string", [](auto &v, auto &p) { return parseValue<QString>(v, p); }},
        {"layout", [](auto &v, auto &p) { return enumName(parseEnum<PhysicalLayout>(v, p)); }},
        {"layouts", [](auto &v, auto &p) { return names(parseArray(v, p, enumReader<PhysicalLayout>)); }},
        {"keyed", [](auto &v, auto &p) { return table(parseKeyedObject<PhysicalLayout>(v, p, valueReader<int>),
                                                      [](int i) { return QString::number(i); }); }},
        {"optionalKeyed", [](auto &v, auto &p) { return strings(parseOptionalObject<PhysicalLayout>(v, p, valueReader<QString>)); }},
        {"optionalInts", [](auto &v, auto &p) {
             return list(parseOptional(v, p, [](auto &a, auto &q) { return parseArray(a, q, valueReader<int>); }, QList<int>{-9}),
                         [](int i) { return QString::number(i); }); }},
        {"Enumeration", describing(parseEnumeration)},
        {"Hid", describing(parseHid)},
        {"Hub", describing(parseHub)},
        {"DeviceInfo", describing(parseDeviceInfo)},
        {"OnDeviceLightings", describing(parseOnDeviceLightings)},
        {"DeviceLayout", describing(parseDeviceLayout)},
        {"KeyBinding", describing(parseKeyBinding)},
        {"Macros", describing(parseMacros)},
        {"FwUpdate", describing(parseFwUpdate)},
        {"PollingRate", describing(parsePollingRate)},
        {"geometry", [](auto &v, auto &p) { return geometry(parseGeometryItem(v, p)); }},
        {"mapping", [](auto &v, auto &) { return mapping(parseKeyIndexMapping(v.toString())); }},
    };
    return all;
}

QString errorName(const ManifestLoadingError &error)
{
#define TAVRIN_NAME_OF(Class)                                                                                          \
    if (dynamic_cast<const Class *>(&error))                                                                           \
        return QStringLiteral(#Class);
    TAVRIN_NAME_OF(InvalidJson)
    TAVRIN_NAME_OF(OpenFileFailed)
    TAVRIN_NAME_OF(ArrayParsingError)
    TAVRIN_NAME_OF(ObjectParsingError)
    TAVRIN_NAME_OF(PropertyParsingError)
    TAVRIN_NAME_OF(VariantParsingError)
    TAVRIN_NAME_OF(InconsistentManifest)
#undef TAVRIN_NAME_OF
    return QStringLiteral("ManifestLoadingError");
}

// "<absent>" stands for a member that is not there.
QJsonValue jsonValue(const QByteArray &json)
{
    if (json == "<absent>")
        return QJsonValue(QJsonValue::Undefined);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson("[" + json + "]", &error);
    if (error.error != QJsonParseError::NoError)
        qFatal("bad test JSON: %s", json.constData());
    return document.array().at(0);
}

template <typename F>
QString outcome(F &&read)
{
    try {
        return QStringLiteral("ok ") + read();
    } catch (const ManifestLoadingError &error) {
        return errorName(error) + QStringLiteral(": ") + QString::fromLatin1(error.what());
    }
}

const char *const doc = ":/manifests/fixtures/";

} // namespace

class TestManifestReading : public QObject
{
    Q_OBJECT

private slots:
    void readers_data();
    void readers();
    void documents_data();
    void documents();
    void resolvesKeyIndexesPerLayout_data();
    void resolvesKeyIndexesPerLayout();
    void errorsKeepTheirClassThroughClone();
    void minimumFirmwareWarns();
};

void TestManifestReading::readers_data()
{
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("expected");
    const auto row = [](const char *name, const char *reader, const QByteArray &json, const QString &expected) {
        QTest::newRow(name) << QString::fromLatin1(reader) << json << expected;
    };
    const QString file = QString::fromLatin1(doc);

    // Qt 6.4's variant conversions, which decide what the number and string
    // rules accept and so which messages appear.
    row("int from integer", "int", "42", "ok 42");
    row("int from decimal string", "int", R"("42")", "ok 42");
    row("int from fraction", "int", "2.7", "ok 3");
    row("int from true", "int", "true", "ok 1");
    row("int from word", "int", R"("abc")", R"(PropertyParsingError: Cannot parse root.v from "abc")");
    row("int from null", "int", "null", R"(PropertyParsingError: Cannot parse root.v from "")");
    row("int absent", "int", "<absent>", R"(PropertyParsingError: Cannot parse root.v from "")");
    row("int from array", "int", "[1]", R"(PropertyParsingError: Cannot parse root.v from "")");
    row("int from object", "int", R"({"a": 1})", R"(PropertyParsingError: Cannot parse root.v from "")");
    row("int from hex string", "int", R"("0x10")", R"(PropertyParsingError: Cannot parse root.v from "0x10")");
    row("int too large", "int", "3000000000", "ok -1294967296");
    row("uint16 wraps", "uint16", "70000", "ok 4464");
    row("uint16 negative", "uint16", "-1", "ok 65535");
    row("uint16 string wraps too", "uint16", R"("70000")", "ok 4464");
    row("double from string", "double", R"("1.5")", "ok 1.5");
    row("string from number", "string", "1.10", "ok 1.1");
    row("string from integer", "string", "7", "ok 7");
    row("string from false", "string", "false", "ok false");
    row("string from null", "string", "null", "ok ");
    row("string from array", "string", R"(["a"])", R"(PropertyParsingError: Cannot parse root.v from "")");
    row("string from object", "string", "{}", R"(PropertyParsingError: Cannot parse root.v from "")");

    // The enumeration, array, keyed-object and optional rules.
    row("enum name", "layout", R"("ISO")", "ok ISO");
    row("enum qualified", "layout", R"("DeviceProtocol::DeviceLayout::ISO")", "ok ISO");
    row("enum wrong case", "layout", R"("iso")", R"(PropertyParsingError: Cannot parse root.v from "iso")");
    row("enum number", "layout", "0", R"(PropertyParsingError: Cannot parse root.v from "")");
    row("enum placeholder kept literally", "layout", R"("%1 %2")", R"(PropertyParsingError: Cannot parse root.v from "%1 %2")");
    row("array empty", "layouts", "[]", "ok []");
    row("array of a string", "layouts", R"("ISO")", "ArrayParsingError: Cannot parse array root.v");
    row("array bad second", "layouts", R"(["ISO", "Iso"])", R"(PropertyParsingError: Cannot parse root.v.[1] from "Iso")");
    row("keyed", "keyed", R"({"ISO": 1, "ANSI": 2})", "ok {ANSI=2,ISO=1}");
    row("keyed empty", "keyed", "{}", "ok {}");
    row("keyed bad name", "keyed", R"({"Iso": 1})", R"(PropertyParsingError: Cannot parse root.v.key from "Iso")");
    row("keyed bad value", "keyed", R"({"JIS": "x"})", R"(PropertyParsingError: Cannot parse root.v.JIS from "x")");
    row("keyed qualified name shows bare", "keyed", R"({"DeviceProtocol::DeviceLayout::JIS": "x"})",
        R"(PropertyParsingError: Cannot parse root.v.JIS from "x")");
    row("keyed array", "keyed", "[]", "ObjectParsingError: Cannot parse object root.v");
    row("keyed absent", "keyed", "<absent>", "ObjectParsingError: Cannot parse object root.v");
    row("optional keyed string", "optionalKeyed", R"("x")", "ok {}");
    row("optional keyed array", "optionalKeyed", "[1]", "ok {}");
    row("optional keyed number", "optionalKeyed", "3", "ok {}");
    row("optional keyed object", "optionalKeyed", R"({"ANSI": "a"})", "ok {ANSI=a}");
    row("optional absent", "optionalInts", "<absent>", "ok [-9]");
    row("optional null", "optionalInts", "null", "ok [-9]");
    row("optional wrong kind", "optionalInts", R"("x")", "ArrayParsingError: Cannot parse array root.v");

    // Enumeration.
    row("Enumeration flags", "Enumeration", R"({"flags": ["PartOfCompositeDevice", "WirelessDevice"]})", "ok flags=6 attached=[]");
    row("Enumeration repeated flag", "Enumeration", R"({"flags": ["SimpleDevice", "SimpleDevice"], "attachedProtocols": null})",
        "ok flags=1 attached=[]");
    row("Enumeration attached", "Enumeration",
        R"({"flags": [], "attachedProtocols": [{"vid": 8043, "pid": 5, "type": "x"}, {"vid": "8043", "pid": 5}, {"vid": 8043, "pid": 6}]})",
        "ok flags=0 attached=[8043:5,8043:6]");
    row("Enumeration absent", "Enumeration", "<absent>", "ArrayParsingError: Cannot parse array root.Enumeration.flags");
    row("Enumeration flags string", "Enumeration", R"({"flags": "SimpleDevice"})",
        "ArrayParsingError: Cannot parse array root.Enumeration.flags");
    row("Enumeration flag number", "Enumeration", R"({"flags": ["SimpleDevice", 2]})",
        R"(PropertyParsingError: Cannot parse root.Enumeration.flags.[1] from "")");
    row("Enumeration attached object", "Enumeration", R"({"flags": [], "attachedProtocols": {}})",
        "ArrayParsingError: Cannot parse array root.Enumeration.attachedProtocols");
    row("Enumeration attached number", "Enumeration", R"({"flags": [], "attachedProtocols": [5]})",
        R"(PropertyParsingError: Cannot parse root.Enumeration.attachedProtocols.[0].vid from "")");
    row("Enumeration vid before pid", "Enumeration", R"({"flags": [], "attachedProtocols": [{"vid": "a", "pid": "b"}]})",
        R"(PropertyParsingError: Cannot parse root.Enumeration.attachedProtocols.[0].vid from "a")");
    row("Enumeration flags before attached", "Enumeration", R"({"flags": ["Simple"], "attachedProtocols": 1})",
        R"(PropertyParsingError: Cannot parse root.Enumeration.flags.[0] from "Simple")");

    // Hid and Hub.
    row("Hid usage only", "Hid", R"({"usage": 2})", "ok usage=2 delay=none");
    row("Hid null delay", "Hid", R"({"usage": 1, "slowStartupDelay": null})", "ok usage=1 delay=none");
    row("Hid zero delay", "Hid", R"({"usage": 1, "slowStartupDelay": 0})", "ok usage=1 delay=0ms");
    row("Hid negative delay", "Hid", R"({"usage": 1, "slowStartupDelay": -5})", "ok usage=1 delay=-5ms");
    row("Hid usage 3 reads", "Hid", R"({"usage": 3})", "ok usage=3 delay=none");
    row("Hid empty", "Hid", "{}", R"(PropertyParsingError: Cannot parse root.Hid.usage from "")");
    row("Hid not an object", "Hid", "true", R"(PropertyParsingError: Cannot parse root.Hid.usage from "")");
    row("Hid bad delay", "Hid", R"({"usage": 1, "slowStartupDelay": "soon"})",
        R"(PropertyParsingError: Cannot parse root.Hid.slowStartupDelay from "soon")");
    row("Hub nodes", "Hub", R"({"supportedNodes": [{"vid": 1, "pid": 2}, {"vid": 1, "pid": 2}], "initialNodesPollingInterval": 500})",
        "ok nodes=[1:2,1:2] interval=500ms");
    row("Hub no nodes", "Hub", R"({"supportedNodes": []})", "ok nodes=[] interval=none");
    row("Hub interval only", "Hub", R"({"initialNodesPollingInterval": 5})", "ArrayParsingError: Cannot parse array root.Hub.supportedNodes");
    row("Hub node pid", "Hub", R"({"supportedNodes": [{"vid": 1}]})", R"(PropertyParsingError: Cannot parse root.Hub.supportedNodes.[0].pid from "")");
    row("Hub bad interval", "Hub", R"({"supportedNodes": [], "initialNodesPollingInterval": []})",
        R"(PropertyParsingError: Cannot parse root.Hub.initialNodesPollingInterval from "")");

    // DeviceInfo.
    const QByteArray info = R"("deviceType": "Mouse", "modelName": "M", "homeScreenIcon": "h.svg", "deviceSelectorIcon": "s.svg")";
    row("DeviceInfo full", "DeviceInfo", "{" + info + R"(, "supportedSubscreens": ["DPI", "DPI", "Illumination", "Settings"], "minimumSupportedFw": "1.2.3-beta", "extra": 1})",
        "ok Mouse|M|h.svg|s.svg|[DPI,DPI,Illumination,Settings]|1.2.3");
    row("DeviceInfo version number", "DeviceInfo", "{" + info + R"(, "supportedSubscreens": [], "minimumSupportedFw": 1.10})",
        "ok Mouse|M|h.svg|s.svg|[]|1.1");
    row("DeviceInfo version text", "DeviceInfo", "{" + info + R"(, "supportedSubscreens": [], "minimumSupportedFw": "1.10.0"})",
        "ok Mouse|M|h.svg|s.svg|[]|1.10.0");
    const QByteArray withVersion = "{" + info + R"(, "supportedSubscreens": [], "minimumSupportedFw": "1.10.0", )";
    row("DeviceInfo module pictures", "DeviceInfo", withVersion + R"("modulePictures": [
            {"modules": [], "homeScreenIcon": "b.svg", "deviceSelectorIcon": "bs.svg"},
            {"modules": ["Numpad"], "homeScreenIcon": "n.svg", "deviceSelectorIcon": "ns.svg"}]})",
        "ok Mouse|M|h.svg|s.svg|[]|1.10.0|[]:b.svg:bs.svg,[Numpad]:n.svg:ns.svg");
    row("DeviceInfo module pictures null", "DeviceInfo", withVersion + R"("modulePictures": null})",
        "ok Mouse|M|h.svg|s.svg|[]|1.10.0");
    row("DeviceInfo module pictures object", "DeviceInfo", withVersion + R"("modulePictures": {}})",
        "ArrayParsingError: Cannot parse array root.DeviceInfo.modulePictures");
    row("DeviceInfo module pictures unknown module", "DeviceInfo", withVersion + R"("modulePictures": [
            {"modules": ["Dock"], "homeScreenIcon": "d.svg", "deviceSelectorIcon": "ds.svg"}]})",
        R"(PropertyParsingError: Cannot parse root.DeviceInfo.modulePictures.[0].modules.[0] from "Dock")");
    row("DeviceInfo absent", "DeviceInfo", "<absent>", R"(PropertyParsingError: Cannot parse root.DeviceInfo.deviceType from "")");
    row("DeviceInfo array", "DeviceInfo", "[]", R"(PropertyParsingError: Cannot parse root.DeviceInfo.deviceType from "")");
    row("DeviceInfo type case", "DeviceInfo", R"({"deviceType": "keyboard", "minimumSupportedFw": "v1"})",
        R"(PropertyParsingError: Cannot parse root.DeviceInfo.deviceType from "keyboard")");
    row("DeviceInfo type number", "DeviceInfo", R"({"deviceType": 0})", R"(PropertyParsingError: Cannot parse root.DeviceInfo.deviceType from "")");
    row("DeviceInfo subscreens string", "DeviceInfo", "{" + info + R"(, "supportedSubscreens": "DPI"})",
        "ArrayParsingError: Cannot parse array root.DeviceInfo.supportedSubscreens");
    row("DeviceInfo third subscreen", "DeviceInfo", "{" + info + R"(, "supportedSubscreens": ["DPI", "DPI", "Lights"]})",
        R"(PropertyParsingError: Cannot parse root.DeviceInfo.supportedSubscreens.[2] from "Lights")");
    row("DeviceInfo version absent", "DeviceInfo", "{" + info + R"(, "supportedSubscreens": []})",
        R"(PropertyParsingError: Cannot parse root.DeviceInfo.minimumSupportedFw from "")");
    row("DeviceInfo version empty", "DeviceInfo", "{" + info + R"(, "supportedSubscreens": [], "minimumSupportedFw": ""})",
        R"(PropertyParsingError: Cannot parse root.DeviceInfo.minimumSupportedFw from "")");
    row("DeviceInfo version letter", "DeviceInfo", "{" + info + R"(, "supportedSubscreens": [], "minimumSupportedFw": "v1.2"})",
        R"(PropertyParsingError: Cannot parse root.DeviceInfo.minimumSupportedFw from "v1.2")");

    // Macros and PollingRate.
    row("Macros", "Macros", R"({"supportedInputDevices": ["Keyboard", "Mouse", "Mouse"], "maxMacrosCount": 0, "maxEventsCount": -1})",
        "ok [Keyboard,Mouse,Mouse] macros=0 events=-1");
    row("Macros not an object", "Macros", "5", "ArrayParsingError: Cannot parse array root.Macros.supportedInputDevices");
    row("Macros array first", "Macros", "{}", "ArrayParsingError: Cannot parse array root.Macros.supportedInputDevices");
    row("Macros lower case", "Macros", R"({"supportedInputDevices": ["mouse"]})",
        R"(PropertyParsingError: Cannot parse root.Macros.supportedInputDevices.[0] from "mouse")");
    row("Macros events absent", "Macros", R"({"supportedInputDevices": [], "maxMacrosCount": 5})",
        R"(PropertyParsingError: Cannot parse root.Macros.maxEventsCount from "")");
    row("PollingRate", "PollingRate", R"({"pollingRates": [1000, 125, 1000], "powerSavingModeLockedPollingRates": [8000]})",
        "ok [1000,125,1000] locked=[8000]");
    row("PollingRate only rates", "PollingRate", R"({"pollingRates": [125]})", "ok [125] locked=[]");
    row("PollingRate null locked", "PollingRate", R"({"pollingRates": [], "powerSavingModeLockedPollingRates": null})", "ok [] locked=[]");
    row("PollingRate null rates", "PollingRate", R"({"pollingRates": null})", "ArrayParsingError: Cannot parse array root.PollingRate.pollingRates");
    row("PollingRate not an object", "PollingRate", "true", "ArrayParsingError: Cannot parse array root.PollingRate.pollingRates");
    row("PollingRate locked number", "PollingRate", R"({"pollingRates": [], "powerSavingModeLockedPollingRates": 5})",
        "ArrayParsingError: Cannot parse array root.PollingRate.powerSavingModeLockedPollingRates");
    row("PollingRate bad rate", "PollingRate", R"({"pollingRates": [125, "fast"]})",
        R"(PropertyParsingError: Cannot parse root.PollingRate.pollingRates.[1] from "fast")");

    // FwUpdate.
    row("FwUpdate full", "FwUpdate",
        R"({"flags": ["RequiredWirelessPairing"], "productName": "", "packageName": "p", "mcuOrder": ["Main", "NumpadModule", "Main"],
            "regularDeviceId": null, "bootloaderDeviceId": {"vid": 8043, "pid": 9}})",
        "ok flags=1 |p [Main,NumpadModule,Main] regular=none bootloader=8043:9");
    row("FwUpdate empty", "FwUpdate", "{}", R"(PropertyParsingError: Cannot parse root.FwUpdate.productName from "")");
    row("FwUpdate number", "FwUpdate", "3", R"(PropertyParsingError: Cannot parse root.FwUpdate.productName from "")");
    row("FwUpdate flags object", "FwUpdate", R"({"flags": {}})", "ArrayParsingError: Cannot parse array root.FwUpdate.flags");
    row("FwUpdate mcuOrder absent", "FwUpdate", R"({"productName": "a", "packageName": "b"})",
        "ArrayParsingError: Cannot parse array root.FwUpdate.mcuOrder");
    row("FwUpdate product before order", "FwUpdate", R"({"productName": [], "packageName": "b", "mcuOrder": 1})",
        R"(PropertyParsingError: Cannot parse root.FwUpdate.productName from "")");
    row("FwUpdate regular number", "FwUpdate", R"({"productName": "a", "packageName": "b", "mcuOrder": [], "regularDeviceId": 4})",
        R"(PropertyParsingError: Cannot parse root.FwUpdate.regularDeviceId.vid from "")");

    // Key indexes from mapping files; paths restart at the file.
    row("KeyBinding", "KeyBinding", R"({"availableBindingLayers": ["Fn1", "Common", "Fn1"], "mapping": ")" + QByteArray(doc) + R"(kb_map.json"})",
        "ok [Fn1,Common,Fn1] base{Key_Backslash=42,Key_Escape=0} diff{ISO={Key_Backslash=-1,Key_NonUsBackslash=43},Unspecified={Key_A=7}}");
    row("KeyBinding layers absent first", "KeyBinding", R"({"mapping": ":/manifests/fixtures/none.json"})",
        "ArrayParsingError: Cannot parse array root.KeyBinding.availableBindingLayers");
    row("KeyBinding layer number", "KeyBinding", R"({"availableBindingLayers": [1]})",
        R"(PropertyParsingError: Cannot parse root.KeyBinding.availableBindingLayers.[0] from "")");
    row("KeyBinding mapping absent", "KeyBinding", R"({"availableBindingLayers": []})",
        R"(PropertyParsingError: Cannot parse root.KeyBinding.mapping from "")");
    row("KeyBinding missing file", "KeyBinding", R"({"availableBindingLayers": [], "mapping": ":/manifests/fixtures/none.json"})",
        "OpenFileFailed: Open file :/manifests/fixtures/none.json failed");
    row("mapping without diff", "mapping", R"(":/manifests/fixtures/map_nodiff.json")", "ok base{Key_A=1,Led_NumpadRight11=2} diff{}");
    row("mapping diff string", "mapping", R"(":/manifests/fixtures/map_diffstring.json")", "ok base{} diff{}");
    row("mapping without base", "mapping", R"(":/manifests/fixtures/map_nobase.json")",
        "ObjectParsingError: Cannot parse object {" + file + "map_nobase.json}.base");
    row("mapping array", "mapping", R"(":/manifests/fixtures/map_array.json")",
        "ObjectParsingError: Cannot parse object {" + file + "map_array.json}.base");
    row("mapping bad key", "mapping", R"(":/manifests/fixtures/map_badkey.json")",
        "PropertyParsingError: Cannot parse {" + file + "map_badkey.json}.base.key from \"Key_Escapee\"");
    row("mapping bad index", "mapping", R"(":/manifests/fixtures/map_badvalue.json")",
        "PropertyParsingError: Cannot parse {" + file + "map_badvalue.json}.base.Key_Escape from \"one\"");
    row("mapping bad layout", "mapping", R"(":/manifests/fixtures/map_baddiffkey.json")",
        "PropertyParsingError: Cannot parse {" + file + "map_baddiffkey.json}.diff.key from \"iso\"");
    row("mapping layout number", "mapping", R"(":/manifests/fixtures/map_baddiffvalue.json")",
        "ObjectParsingError: Cannot parse object {" + file + "map_baddiffvalue.json}.diff.ISO");
    row("mapping invalid JSON", "mapping", R"(":/manifests/fixtures/broken.json")",
        "InvalidJson: Invalid manifest JSON: unterminated object");
    // Documents are opened inside the manifests resource only.
    row("mapping file-system path", "mapping", R"("/etc/hostname")", "OpenFileFailed: Open file /etc/hostname failed");
    row("mapping relative path", "mapping", R"("kb_map.json")", "OpenFileFailed: Open file kb_map.json failed");
    row("mapping climbs out", "mapping", R"(":/manifests/../manifests/fixtures/kb_map.json")",
        "OpenFileFailed: Open file :/manifests/../manifests/fixtures/kb_map.json failed");

    // OnDeviceLightings.
    row("Lighting", "OnDeviceLightings",
        R"({"availableEffects": ["Unassigned", "Static", "Static"], "frameParameters": {"columnWidth": 4}, "mapping": ":/manifests/fixtures/map_nodiff.json", "mainColor": "#ff8000"})",
        "ok [Unassigned,Static,Static] columnWidth=4 color=#ff8000 base{Key_A=1,Led_NumpadRight11=2} diff{}");
    row("Lighting colour name and no colour", "OnDeviceLightings",
        R"({"availableEffects": [], "frameParameters": {"columnWidth": 0}, "mapping": ":/manifests/fixtures/map_nodiff.json", "mainColor": "no colour"})",
        "ok [] columnWidth=0 color=invalid base{Key_A=1,Led_NumpadRight11=2} diff{}");
    row("Lighting not an object", "OnDeviceLightings", "[]", "ArrayParsingError: Cannot parse array root.OnDeviceLightings.availableEffects");
    row("Lighting lower case", "OnDeviceLightings", R"({"availableEffects": ["static"]})",
        R"(PropertyParsingError: Cannot parse root.OnDeviceLightings.availableEffects.[0] from "static")");
    row("Lighting frame absent", "OnDeviceLightings", R"({"availableEffects": []})",
        R"(PropertyParsingError: Cannot parse root.OnDeviceLightings.frameParameters.columnWidth from "")");
    row("Lighting colour before file", "OnDeviceLightings",
        R"({"availableEffects": [], "frameParameters": {"columnWidth": 1}, "mapping": ":/manifests/fixtures/none.json"})",
        R"(PropertyParsingError: Cannot parse root.OnDeviceLightings.mainColor from "")");
    row("Lighting mapping without base", "OnDeviceLightings",
        R"({"availableEffects": [], "frameParameters": {"columnWidth": 1}, "mapping": ":/manifests/fixtures/map_nobase.json", "mainColor": "red"})",
        "ObjectParsingError: Cannot parse object {" + file + "map_nobase.json}.base");

    // Geometry items.
    row("Rect ry from rx", "geometry", R"({"type": "Rect", "x": 1, "y": 2, "width": 3, "height": 4, "rx": 5})", "ok Rect(1,2 3x4 r5,5)");
    row("Rect null ry", "geometry", R"({"type": "Rect", "x": 1, "y": 2, "width": 3, "height": 4, "rx": 5, "ry": null})", "ok Rect(1,2 3x4 r5,5)");
    row("Rect own ry", "geometry", R"({"type": "Rect", "x": 1, "y": 2, "width": 3, "height": 4, "rx": 5, "ry": 0.5})", "ok Rect(1,2 3x4 r5,0.5)");
    row("Rect without rx", "geometry", R"({"type": "Rect", "x": 1, "y": 2, "width": 3, "height": 4, "ry": 5})",
        R"(PropertyParsingError: Cannot parse root.g.rx from "")");
    row("Rect bad ry", "geometry", R"({"type": "Rect", "x": 1, "y": 2, "width": 3, "height": 4, "rx": 5, "ry": "r"})",
        R"(PropertyParsingError: Cannot parse root.g.ry from "r")");
    row("Rect lower case", "geometry", R"({"type": "rect"})", R"(PropertyParsingError: Cannot parse root.g.type from "rect")");
    row("type number", "geometry", R"({"type": 0})", R"(PropertyParsingError: Cannot parse root.g.type from "")");
    row("geometry absent", "geometry", "<absent>", R"(PropertyParsingError: Cannot parse root.g.type from "")");
    row("Circle", "geometry", R"({"type": "Circle", "x": 1, "y": 2, "rx": 3})", "ok Circle(1,2 r3)");
    row("Circle SVG names", "geometry", R"({"type": "Circle", "cx": 1, "cy": 2, "r": 3})", R"(PropertyParsingError: Cannot parse root.g.x from "")");
    row("Ellipse", "geometry", R"({"type": "Ellipse", "x": 1, "y": 2, "rx": 3, "ry": 4})", "ok Ellipse(1,2 r3,4)");
    row("Ellipse without ry", "geometry", R"({"type": "Ellipse", "x": 1, "y": 2, "rx": 3})", R"(PropertyParsingError: Cannot parse root.g.ry from "")");
    row("Line extra members", "geometry", R"({"type": "Line", "x1": 1, "y1": 2, "x2": 3, "y2": 4, "x": 9})", "ok Line(1,2 3,4)");
    row("Polygon points", "geometry", R"({"type": "Polygon", "points": [{"x": 0, "y": 1}, {"x": 2.5, "y": "3"}]})", "ok Polygon[0,1,2.5,3]");
    row("Polygon empty", "geometry", R"({"type": "Polygon", "points": []})", "ok Polygon[]");
    row("Polygon points absent", "geometry", R"({"type": "Polygon"})", "ArrayParsingError: Cannot parse array root.g.points");
    row("Polyline pair array", "geometry", R"({"type": "Polyline", "points": [{"x": 0, "y": 1}, [2, 3]]})",
        R"(PropertyParsingError: Cannot parse root.g.points.[1].x from "")");
    row("Polyline point without y", "geometry", R"({"type": "Polyline", "points": [{"x": 0}]})",
        R"(PropertyParsingError: Cannot parse root.g.points.[0].y from "")");
    row("Path unchecked", "geometry", R"({"type": "Path", "commands": "not svg"})", "ok Path(not svg)");
    row("Path without commands", "geometry", R"({"type": "Path"})", R"(PropertyParsingError: Cannot parse root.g.commands from "")");

    // DeviceLayout with its documents.
    const auto layout = [](const char *main, const char *extra = "") {
        return QByteArray(R"({"main": {"ANSI": ":/manifests/fixtures/)") + main + "\"}" + extra + "}";
    };
    row("DeviceLayout main document", "DeviceLayout", layout("layout_main.json"),
        "ok main{ANSI={CustomLightings=images{} icons{} layoutImages{DE=de.svg,US=us.svg} keys{} masks{},"
        "Default=images{Bottom=bottom.svg,Default=top.svg} icons{Default=icon.svg} layoutImages{} "
        "keys{Key_Escape=Bottom Circle(5,6 r7),Key_F1=Default Polygon[0,0,4,0.5]} "
        "masks{Led_KeyboardTop1=mask one.svg 10,20 30x40}}} modules{}");
    row("DeviceLayout module document", "DeviceLayout",
        layout("layout_array.json", R"(, "modules": {"Numpad": ":/manifests/fixtures/layout_module.json"})"),
        "ok main{ANSI={}} modules{Numpad={Default=images{Left={de=l_de.svg,en=l_en.svg},Right={}} "
        "positions{Left=1,2/3,-4} disabled{Left=[Key_Escape,Key_F1]} keys{} masks{},"
        "KeyBinding=images{} positions{} disabled{} keys{} masks{}}}");
    for (const char *modules : {R"(, "modules": null)", R"(, "modules": "x")", R"(, "modules": [])"})
        row(qPrintable(QStringLiteral("DeviceLayout modules %1").arg(modules)), "DeviceLayout", layout("layout_array.json", modules),
            "ok main{ANSI={}} modules{}");
    row("DeviceLayout main absent", "DeviceLayout", "{}", "ObjectParsingError: Cannot parse object root.DeviceLayout.main");
    row("DeviceLayout main array", "DeviceLayout", R"({"main": []})", "ObjectParsingError: Cannot parse object root.DeviceLayout.main");
    row("DeviceLayout main empty", "DeviceLayout", R"({"main": {}})", "ok main{} modules{}");
    row("DeviceLayout Unspecified", "DeviceLayout", R"({"main": {"Unspecified": ":/manifests/fixtures/layout_array.json"}})",
        "ok main{Unspecified={}} modules{}");
    row("DeviceLayout lower-case layout", "DeviceLayout", R"({"main": {"ansi": "x"}})",
        R"(PropertyParsingError: Cannot parse root.DeviceLayout.main.key from "ansi")");
    row("DeviceLayout missing document", "DeviceLayout", layout("none.json"), "OpenFileFailed: Open file :/manifests/fixtures/none.json failed");
    row("DeviceLayout broken document", "DeviceLayout", layout("broken.json"), "InvalidJson: Invalid manifest JSON: unterminated object");
    row("DeviceLayout keys absent", "DeviceLayout", layout("layout_nokeys.json"),
        "ArrayParsingError: Cannot parse array {" + file + "layout_nokeys.json}.Default.keys");
    row("DeviceLayout module purpose a string", "DeviceLayout",
        R"({"main": {}, "modules": {"Media": ":/manifests/fixtures/module_string.json"}})",
        "ok main{} modules{Media={Default=images{} positions{} disabled{} keys{} masks{}}}");
    row("DeviceLayout bad purpose", "DeviceLayout", layout("layout_badpurpose.json"),
        "PropertyParsingError: Cannot parse {" + file + "layout_badpurpose.json}.key from \"default\"");
    row("DeviceLayout bad view", "DeviceLayout", layout("layout_badview.json"),
        "PropertyParsingError: Cannot parse {" + file + "layout_badview.json}.Default.keys.[0].view from \"Top\"");
    row("DeviceLayout mask string", "DeviceLayout", layout("layout_maskstring.json"),
        "PropertyParsingError: Cannot parse {" + file + "layout_maskstring.json}.Default.ledMasks.[0].mask.source from \"\"");
    row("DeviceLayout masks object", "DeviceLayout", layout("layout_ledobject.json"),
        "ArrayParsingError: Cannot parse array {" + file + "layout_ledobject.json}.Default.ledMasks");
    row("DeviceLayout images string", "DeviceLayout", layout("layout_imagesstring.json"),
        "ok main{ANSI={Default=images{} icons{} layoutImages{} keys{Key_A=Default Rect(0,0 1x1 r0,0)} masks{}}} modules{}");
    row("DeviceLayout language code", "DeviceLayout", R"({"main": {}, "modules": {"Media": ":/manifests/fixtures/module_badlang.json"}})",
        "PropertyParsingError: Cannot parse {" + file + "module_badlang.json}.Default.images.Left.key from \"de\"");
    row("DeviceLayout disabled string", "DeviceLayout",
        R"({"main": {}, "modules": {"Media": ":/manifests/fixtures/module_disabledstring.json"}})",
        "ArrayParsingError: Cannot parse array {" + file + "module_disabledstring.json}.Default.disabledKeys.Left");
    row("DeviceLayout side string", "DeviceLayout", R"({"main": {}, "modules": {"Media": ":/manifests/fixtures/module_sidestring.json"}})",
        "ObjectParsingError: Cannot parse object {" + file + "module_sidestring.json}.Default.images.Left");
}

void TestManifestReading::readers()
{
    QFETCH(QString, reader);
    QFETCH(QByteArray, json);
    QFETCH(QString, expected);
    QVERIFY(readerTable().contains(reader));
    const QStringList path = reader.front().isUpper()
        ? QStringList{QStringLiteral("root"), reader}
        : QStringList{QStringLiteral("root"), reader == QLatin1String("geometry") ? QStringLiteral("g") : QStringLiteral("v")};
    const QJsonValue value = jsonValue(json);
    QCOMPARE(outcome([&] { return readerTable().value(reader)(value, path); }), expected);
}

void TestManifestReading::documents_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("expected");
    const QByteArray id = R"("id": {"type": "usb", "vid": 8043, "pid": "5"})";
    const QByteArray required =
        R"("Enumeration": {"flags": ["SimpleDevice"]}, "DeviceInfo": {"deviceType": "Mouse", "modelName": "M", "homeScreenIcon": "",
           "deviceSelectorIcon": "", "supportedSubscreens": [], "minimumSupportedFw": "1.0"})";
    const auto manifest = [&](const QByteArray &more) { return "{" + id + ", " + required + more + "}"; };

    QTest::newRow("not JSON") << QByteArray("{") << "InvalidJson: Invalid manifest JSON: unterminated object";
    QTest::newRow("empty") << QByteArray() << "InvalidJson: Invalid manifest JSON: illegal value";
    QTest::newRow("array") << QByteArray("[]") << R"(VariantParsingError: Cannot parse root.id.type from "" expected[usb])";
    QTest::newRow("id string") << QByteArray(R"({"id": "usb"})") << R"(VariantParsingError: Cannot parse root.id.type from "" expected[usb])";
    QTest::newRow("type USB") << QByteArray(R"({"id": {"type": "USB"}})") << R"(VariantParsingError: Cannot parse root.id.type from "USB" expected[usb])";
    QTest::newRow("type blank") << QByteArray(R"({"id": {"type": "usb ", "vid": 1, "pid": 1}})")
                                << R"(VariantParsingError: Cannot parse root.id.type from "usb " expected[usb])";
    QTest::newRow("no vid") << QByteArray(R"({"id": {"type": "usb"}})") << R"(PropertyParsingError: Cannot parse root.id.vid from "")";
    QTest::newRow("vid word") << QByteArray(R"({"id": {"type": "usb", "vid": "abc"}})") << R"(PropertyParsingError: Cannot parse root.id.vid from "abc")";
    QTest::newRow("no Enumeration") << QByteArray("{" + id + R"(, "Hid": 5})")
                                    << "ArrayParsingError: Cannot parse array root.Enumeration.flags";
    QTest::newRow("no DeviceInfo") << QByteArray("{" + id + R"(, "Enumeration": {"flags": []}})")
                                   << R"(PropertyParsingError: Cannot parse root.DeviceInfo.deviceType from "")";
    QTest::newRow("required only") << manifest("") << "ok id=8043:5 features=[Enumeration,DeviceInfo]";
    QTest::newRow("empty sections") << manifest(R"(, "FactoryReset": false, "Battery": null, "Keyboard": {"a": 1}, "Mouse": 0,
                                                 "MediaDock": {}, "Numpad": {}, "hid": {"usage": 1})")
                                    << "ok id=8043:5 features=[Enumeration,DeviceInfo,FactoryReset,Keyboard,Mouse]";
    QTest::newRow("sections in order") << manifest(R"(, "Hub": 1, "Hid": {})")
                                       << R"(PropertyParsingError: Cannot parse root.Hid.usage from "")";
    // What the device layer asserts on later fails the manifest now.
    QTest::newRow("HID usage 0") << manifest(R"(, "Hid": {"usage": 0})") << "InconsistentManifest: Cannot use root.Hid.usage: HID usage 0 is neither 1 nor 2";
    QTest::newRow("HID usage 2") << manifest(R"(, "Hid": {"usage": 2})") << "ok id=8043:5 features=[Enumeration,Hid,DeviceInfo]";
    QTest::newRow("no polling rate") << manifest(R"(, "PollingRate": {"pollingRates": []})")
                                     << "InconsistentManifest: Cannot use root.PollingRate.pollingRates: no polling rate";
    QTest::newRow("layout without main") << manifest(R"(, "DeviceLayout": {"main": {}})")
                                         << "InconsistentManifest: Cannot use root.DeviceLayout.main: no physical layout";
    QTest::newRow("purpose with both images")
        << manifest(R"(, "DeviceLayout": {"main": {"ISO": ":/manifests/fixtures/layout_both.json"}})")
        << "InconsistentManifest: Cannot use root.DeviceLayout.main.ISO.Default: needs either images or layoutImages";
    QTest::newRow("purpose with no images")
        << manifest(R"(, "DeviceLayout": {"main": {"ISO": ":/manifests/fixtures/layout_imagesstring.json"}})")
        << "InconsistentManifest: Cannot use root.DeviceLayout.main.ISO.Default: needs either images or layoutImages";
    QTest::newRow("module side without Default picture")
        << manifest(R"(, "DeviceLayout": {"main": {"ISO": ":/manifests/fixtures/layout_main.json"}, "modules": {"Numpad": ":/manifests/fixtures/layout_module.json"}})")
        << "InconsistentManifest: Cannot use root.DeviceLayout.modules.Numpad.Default.images.Right: no Default picture";
}

void TestManifestReading::documents()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, expected);
    QCOMPARE(outcome([&] { return describe(parseManifest(json)); }), expected);
}

void TestManifestReading::resolvesKeyIndexesPerLayout_data()
{
    QTest::addColumn<PhysicalLayout>("layout");
    QTest::addColumn<QString>("expected");
    const QString base = QStringLiteral("{Key_Backslash=42,Key_Escape=0}");
    QTest::newRow("ISO") << PhysicalLayout::ISO << "{Key_Backslash=-1,Key_Escape=0,Key_NonUsBackslash=43}";
    QTest::newRow("ANSI") << PhysicalLayout::ANSI << base;
    QTest::newRow("unreported") << PhysicalLayout::Unspecified << base; // its own diff is never applied
}

void TestManifestReading::resolvesKeyIndexesPerLayout()
{
    QFETCH(PhysicalLayout, layout);
    QFETCH(QString, expected);
    const KeyIndexMapping mapping = parseKeyIndexMapping(QString::fromLatin1(doc) + QStringLiteral("kb_map.json"));
    QCOMPARE(indexes(resolveKeyIndexes(mapping, layout)), expected);
}

void TestManifestReading::errorsKeepTheirClassThroughClone()
{
    const PropertyParsingError original(QStringLiteral("x"), {QStringLiteral("root")});
    const std::unique_ptr<ManifestLoadingError> copy(original.clone());
    QVERIFY(dynamic_cast<PropertyParsingError *>(copy.get()));
    QCOMPARE(QByteArray(copy->what()), QByteArray(R"(Cannot parse root from "x")"));
    QVERIFY_THROWS_EXCEPTION(PropertyParsingError, copy->raise());
}

void TestManifestReading::minimumFirmwareWarns()
{
    QTest::ignoreMessage(QtWarningMsg, R"(Invalid version: "v2")");
    QVERIFY_THROWS_EXCEPTION(PropertyParsingError,
                             (void)parseDeviceInfo(jsonValue(R"({"deviceType": "Dongle", "modelName": "D", "homeScreenIcon": "",
                                 "deviceSelectorIcon": "", "supportedSubscreens": [], "minimumSupportedFw": "v2"})"),
                                                   {QStringLiteral("root"), QStringLiteral("DeviceInfo")}));
}

QTEST_GUILESS_MAIN(TestManifestReading)
#include "tst_manifestreading.moc"
