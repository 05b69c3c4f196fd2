// Names pasted from another program past their bound, or with a NUL, a
// line separator or a bidirectional override in them: the fields of the
// profiles, the macros, the lighting layers and the colour presets keep
// whole characters as the user sees them and no control character, and
// what they show is stored, on the keyboard too, and read back so by the
// next start; a name of nothing else is refused.

#include "app/mainwindowgui/MainWindowGui.h"

#include <QJsonArray>
#include <QProcess>

#include <algorithm>

namespace {

// The clipboard holds `text` as another program's copy leaves it, for as
// long as this lives.
class CopiedText
{
public:
    explicit CopiedText(const QString &text)
    {
        m_owner.start(QStringLiteral("xclip"),
                      {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-quiet")});
        if (!m_owner.waitForStarted())
            return;
        m_owner.write(text.toUtf8());
        m_owner.closeWriteChannel();
        m_held = QTest::qWaitFor([&] { return clipboardText() == text; }, 10000);
    }
    ~CopiedText()
    {
        m_owner.kill();
        m_owner.waitForFinished();
    }
    CopiedText(const CopiedText &) = delete;
    CopiedText &operator=(const CopiedText &) = delete;

    bool isHeld() const { return m_held; }

private:
    QProcess m_owner;
    bool m_held = false;
};

// Some object in the document has this "name".
bool holdsName(const QJsonValue &value, const QString &name)
{
    if (value.isArray()) {
        const QJsonArray items = value.toArray();
        return std::any_of(items.begin(), items.end(), [&](const QJsonValue &item) { return holdsName(item, name); });
    }
    if (!value.isObject())
        return false;
    const QJsonObject object = value.toObject();
    if (object.value(QStringLiteral("name")).toString() == name)
        return true;
    for (const QJsonValue &member : object) {
        if (holdsName(member, name))
            return true;
    }
    return false;
}

const QString germany = QStringLiteral("\U0001F1E9\U0001F1EA");
const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466");

// The lighting's general tab, the layers' first row, its menu button and
// that menu's Rename; the Q key.
const QPoint generalTab(271, 122);
const QPoint firstLayerRow(300, 212);
const QPoint layerMenuButton(514, 208);
const QPoint layerRename(567, 210);
const QPoint qKey(648, 513);
// The general tab's presets: the row's first free place, where the add
// button stands and then the preset it adds; its menu's Rename; the name
// editor's field and save button under the row.
const QPoint presetAddButton(452, 459);
const QPoint presetRename(502, 465);
const QPoint presetNameField(317, 497);
const QPoint presetSaveButton(519, 497);
// The macros' list: its add button, its first row's menu button and the
// menu's Rename.
const QPoint addMacroButton(519, 170);
const QPoint macroMenuButton(514, 202);
const QPoint macroRename(567, 205);

const QString presetsKey = QStringLiteral("Lightings/colorPresets");

} // namespace

// On the lighting's general tab: its colour kept as a preset, and the
// preset's name editor opened by the preset's menu, the field taking the
// keys.
bool TestMainWindowGui::openNameEditorOfANewPreset()
{
    const QImage general = settled([](const QImage &image) { return accentAt(image, generalTab); });
    if (general.isNull() || !clickAt(presetAddButton) || !pointerTo(offWindow)
        || !QTest::qWaitFor([&] { return !storedText(presetsKey).isEmpty(); }, 15000))
        return false;
    const QImage added = settled([&](const QImage &image) {
        return image.pixelColor(presetAddButton) != general.pixelColor(presetAddButton);
    });
    return !added.isNull() && pointerTo(onScreen(presetAddButton)) && xdotool({QStringLiteral("click"), QStringLiteral("3")})
           && pointerTo(offWindow)
           && !settled([&](const QImage &image) { return image.pixelColor(presetRename) != added.pixelColor(presetRename); })
                   .isNull()
           && clickAt(presetRename) && pointerTo(offWindow)
           && !settled([&](const QImage &image) {
                   return image.pixelColor(presetNameField) != added.pixelColor(presetNameField);
               }).isNull()
           && clickAt(presetNameField);
}

// A row's own menu, opened by its button once the row shows it hovered,
// renamed in place by pasting the clipboard over the name.
bool TestMainWindowGui::renameByRowMenu(const QPoint &row, const QPoint &menuButton, const QPoint &rename)
{
    if (!pointerTo(offWindow))
        return false;
    const QImage before = settled([](const QImage &) { return true; });
    if (before.isNull() || !pointerTo(onScreen(row))
        || settled([&](const QImage &image) { return image.pixelColor(menuButton) != before.pixelColor(menuButton); })
               .isNull()
        || !clickAt(menuButton))
        return false;
    const QImage opened = settled([&](const QImage &image) { return image.pixelColor(rename) != before.pixelColor(rename); });
    return !opened.isNull() && clickAt(rename) && pointerTo(offWindow)
           && keys({QStringLiteral("ctrl+a"), QStringLiteral("ctrl+v"), QStringLiteral("Return")});
}

void TestMainWindowGui::profileNamePastedPastTheBoundKeepsWholeCharacters_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("kept");
    // 12 letters and 7 game pads: 26 units, of which 25 would end in half a pad.
    const QString pad = QString::fromUtf8("\xF0\x9F\x8E\xAE");
    QTest::newRow("game pads") << QStringLiteral("Night racing") + pad.repeated(7)
                               << QStringLiteral("Night racing") + pad.repeated(6);
    // Characters the user sees as one, of several code points, across unit 25.
    QTest::newRow("an accent") << QStringLiteral("Night racing at the lakee\u0301")
                               << QStringLiteral("Night racing at the lake");
    QTest::newRow("a flag") << QStringLiteral("Night racing in Berlin") + germany
                            << QStringLiteral("Night racing in Berlin");
    QTest::newRow("a family") << QStringLiteral("Evening with all") + family << QStringLiteral("Evening with all");
    // Read back it would end at the NUL.
    QTest::newRow("a NUL") << QStringLiteral("nul") + QChar(0) + QStringLiteral("after") << QStringLiteral("nulafter");
    // Shown in two lines, and with its letters turned about.
    QTest::newRow("separators and overrides") << QStringLiteral("Night\u2028race\u2029 at\u202E the\u2067 lake")
                                              << QStringLiteral("Nightrace at the lake");
    // 25 letters and two controls: the controls, dropped, take no letter's place.
    QTest::newRow("controls among letters that fit") << QStringLiteral("Night \u2028racing at\u202E the lake!")
                                                     << QStringLiteral("Night racing at the lake!");
}

// A profile's row renamed by pasting: the field keeps what fits up to its
// last whole character and no control character, and what it shows is
// stored, and read back as shown by the next start, never with half a
// character saved as "?" or the name ended at the NUL.
void TestMainWindowGui::profileNamePastedPastTheBoundKeepsWholeCharacters()
{
    QFETCH(QString, pasted);
    QFETCH(QString, kept);
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(clickAt(profilesButton));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(!settled([](const QImage &image) { return accentAt(image, QPoint(124, 150)); }).isNull());
    QTRY_COMPARE_WITH_TIMEOUT(storedOrder().size(), 1, 15000);
    const QString id = storedOrder().constFirst();
    const QString shot = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-');

    const CopiedText copied(pasted);
    QVERIFY(copied.isHeld());
    QVERIFY(chooseFromFirstRowsMenu(QPoint(490, 180)));
    QVERIFY(keys({QStringLiteral("ctrl+a"), QStringLiteral("ctrl+v")}));
    QVERIFY(!grab(QStringLiteral("profile-name-pasted-%1.png").arg(shot)).isNull());
    QVERIFY(keys({QStringLiteral("Return")}));
    QTRY_COMPARE_WITH_TIMEOUT(storedProfile(id).value(QStringLiteral("name")).toString(), kept, 15000);

    QVERIFY(AppTest::terminate(m_program, m_output));
    m_output.clear();
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    QVERIFY2(m_output.contains(QStringLiteral("Init active profile \"%1\"").arg(kept)), qPrintable(m_output));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(clickAt(profilesButton));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(!settled([](const QImage &image) { return accentAt(image, QPoint(124, 150)); }).isNull());
    QVERIFY(!grab(QStringLiteral("profile-name-restarted-%1.png").arg(shot)).isNull());
    QCOMPARE(storedProfile(id).value(QStringLiteral("name")).toString(), kept);
}

// A layer's name past its bound of 25 units by a family's last members, a
// macro's by half a flag and a colour preset's (bound 15) by half a flag,
// each pasted over the name by clicks: stored without them, the layer's and
// the macro's on the keyboard too, and so again after a restart, which
// writes them to the keyboard anew.
void TestMainWindowGui::macroLayerAndPresetNamesKeepWholeCharacters()
{
    const QString layer = QStringLiteral("Evening with all");
    const QString macro = QStringLiteral("Night racing in Berlin");
    const QString preset = QStringLiteral("Berlin's blue");
    const auto layerOnKestrel = [&] {
        const QJsonArray layers = kestrelLighting().value(QStringLiteral("layers")).toArray();
        return layers.isEmpty() ? QString() : layers.first()[QStringLiteral("name")].toString();
    };
    const auto macroOnKestrel = [&] {
        const QJsonArray macros = emulated(kestrelModelId)[QStringLiteral("macros")][QStringLiteral("list")].toArray();
        return macros.isEmpty() ? QString() : macros.first()[QStringLiteral("name")].toString();
    };
    const auto storedPresets = [&] { return storedText(presetsKey); };
    const QString presetEntry = QStringLiteral("\"name\": \"%1\"").arg(preset);
    m_steadyPart = QRect(0, 0, 548, firstStartGeometry.height());

    QVERIFY2(startOnKestrelCustomTab(), qPrintable(m_output));
    QTRY_COMPARE_WITH_TIMEOUT(storedOrder().size(), 1, 15000);
    const QString id = storedOrder().constFirst();
    QVERIFY2(addKestrelLayer(qKey, 0), qPrintable(m_output));
    {
        const CopiedText copied(layer + family);
        QVERIFY(copied.isHeld());
        QVERIFY(renameByRowMenu(firstLayerRow, layerMenuButton, layerRename));
        QTRY_COMPARE_WITH_TIMEOUT(layerOnKestrel(), layer, 20000);
    }
    QVERIFY(!grab(QStringLiteral("names-layer.png")).isNull());

    // The general tab's colour, kept as a preset and renamed.
    QVERIFY(clickAt(generalTab));
    QVERIFY(pointerTo(offWindow));
    {
        const CopiedText copied(preset + germany);
        QVERIFY(copied.isHeld());
        QVERIFY(openNameEditorOfANewPreset());
        QVERIFY(keys({QStringLiteral("ctrl+a"), QStringLiteral("ctrl+v")}));
        QVERIFY(!grab(QStringLiteral("names-preset-pasted.png")).isNull());
        QVERIFY(clickAt(presetSaveButton));
        QTRY_VERIFY2_WITH_TIMEOUT(storedPresets().contains(presetEntry), qPrintable(storedPresets()), 15000);
    }

    // The key binding's macros: one added and renamed.
    QVERIFY(clickAt(subScreenIcon(1)));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(!settled([](const QImage &image) { return accentAt(image, subScreenIcon(1)); }).isNull());
    QVERIFY(clickUntil(macrosTab, [](const QImage &image) { return accentAt(image, macrosTab); }));
    const QImage noMacro = settled([](const QImage &image) { return accentAt(image, macrosTab); });
    QVERIFY(!noMacro.isNull());
    QVERIFY(clickAt(addMacroButton));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(!settled([&](const QImage &image) {
                return image.pixelColor(firstMacrosListRow) != noMacro.pixelColor(firstMacrosListRow);
            }).isNull());
    {
        const CopiedText copied(macro + germany);
        QVERIFY(copied.isHeld());
        QVERIFY(renameByRowMenu(firstMacrosListRow, macroMenuButton, macroRename));
        QTRY_COMPARE_WITH_TIMEOUT(macroOnKestrel(), macro, 20000);
    }
    QVERIFY(!grab(QStringLiteral("names-macro.png")).isNull());
    for (const QString &name : {layer, macro})
        QTRY_VERIFY2_WITH_TIMEOUT(holdsName(storedProfile(id), name), qPrintable(name), 15000);

    // A fresh keyboard takes them from the profile at the next start.
    QVERIFY(stopProgram());
    QFile::remove(m_home->filePath(QStringLiteral("emulator-state.json")));
    m_output.clear();
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    QTRY_COMPARE_WITH_TIMEOUT(layerOnKestrel(), layer, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(macroOnKestrel(), macro, 20000);
    for (const QString &name : {layer, macro})
        QVERIFY2(holdsName(storedProfile(id), name), qPrintable(name));
    QVERIFY2(storedPresets().contains(presetEntry), qPrintable(storedPresets()));
}

// A colour preset's name pasted of control characters alone, which leave
// nothing to see: refused as an empty name is, the tick greyed and the
// name kept; letters among separators and overrides are kept without
// them.
void TestMainWindowGui::presetNameOfPastedControlsRefused()
{
    const auto storedPresets = [&] { return storedText(presetsKey); };
    // The LED preview beside the panel plays the effect.
    m_steadyPart = QRect(0, 0, 548, firstStartGeometry.height());
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    QVERIFY2(openKestrelLighting(), qPrintable(m_output));
    QVERIFY(openNameEditorOfANewPreset());
    const QString added = storedPresets();
    {
        const CopiedText copied(QStringLiteral("\u2028\u202E\u2066\u0007\u2029"));
        QVERIFY(copied.isHeld());
        QVERIFY(keys({QStringLiteral("ctrl+a"), QStringLiteral("ctrl+v")}));
        QVERIFY(!settled([](const QImage &image) { return !accentAt(image, presetSaveButton); }).isNull());
        QVERIFY(!grab(QStringLiteral("names-preset-of-controls.png")).isNull());
        QVERIFY(clickAt(presetSaveButton));
    }
    {
        const CopiedText copied(QStringLiteral("Berlin\u2028blue\u202E\u2067"));
        QVERIFY(copied.isHeld());
        // Still open after the refused click: the paste goes into it.
        QVERIFY(clickAt(presetNameField));
        QVERIFY(keys({QStringLiteral("ctrl+a"), QStringLiteral("ctrl+v")}));
        QVERIFY(!settled([](const QImage &image) { return accentAt(image, presetSaveButton); }).isNull());
        QVERIFY(clickAt(presetSaveButton));
    }
    QTRY_VERIFY2_WITH_TIMEOUT(storedPresets().contains(QStringLiteral("\"name\": \"Berlinblue\"")),
                              qPrintable(storedPresets()), 15000);
    QVERIFY2(!storedPresets().contains(QStringLiteral("\"name\": \"\"")), qPrintable(storedPresets()));
    QVERIFY(added != storedPresets());
}
