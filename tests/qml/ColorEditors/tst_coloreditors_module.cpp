#include "foundation/Settings.h"
#include "qml/QmlEngineSetup.h"
#include "ui/coloreditors/ColorPresetsListModel.h"
#include "ui/coloreditors/ColorVariant.h"

#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QtTest>

#include <memory>

namespace {

QStringList resourceLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

std::unique_ptr<QQmlEngine> makeEngine()
{
    auto engine = std::make_unique<QQmlEngine>();
    Tavrin::Qml::setUpEngine(*engine);
    return engine;
}

// An object of `qml` (a document importing the module) made in `engine`.
std::unique_ptr<QObject> create(QQmlEngine &engine, const QByteArray &qml)
{
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Nv.ColorEditors 1.0\n" + qml, QUrl());
    std::unique_ptr<QObject> object(component.create());
    if (!object)
        qWarning() << component.errors();
    return object;
}

} // namespace

// What the build puts into the program for Nv.ColorEditors, and the preset
// singletons as QML meets them.
class TestColorEditorsModule : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void moduleDescription();
    void folderQmldirs_data();
    void folderQmldirs();
    void gradientFromQmlSurvivesRestart();
};

void TestColorEditorsModule::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QFile::remove(CommonUtils::settingsFilePath());
}

void TestColorEditorsModule::moduleDescription()
{
    // linktarget and typeinfo name what this build makes; checked by prefix.
    const QStringList lines{"module Nv.ColorEditors",
                            "linktarget ",
                            "optional plugin ",
                            "classname Nv_ColorEditorsPlugin",
                            "typeinfo ",
                            "depends QtQuick",
                            "depends QtQuick.Templates",
                            "depends QtQuick.Controls",
                            "depends QtQuick.Layouts",
                            "depends Nv.Style",
                            "depends Nv.Components",
                            "depends Nv.QmlUtils",
                            "prefer :/qt/qml/Nv/ColorEditors/",
                            "ColorChannelControl 1.0 qml/color_picker/ColorChannelControl.qml",
                            "ColorEditTile 1.0 qml/color_picker/ColorEditTile.qml",
                            "ColorPicker 1.0 qml/color_picker/ColorPicker.qml",
                            "ColorPickerPopup 1.0 qml/color_picker/ColorPickerPopup.qml",
                            "GradientEditor 1.0 qml/gradient_editor/GradientEditor.qml",
                            "GradientStopHandle 1.0 qml/gradient_editor/GradientStopHandle.qml",
                            "GradientView 1.0 qml/gradient_editor/GradientView.qml",
                            "GradientPresetsView 1.0 qml/presets/GradientPresetsView.qml",
                            "PresetDelegate 1.0 qml/presets/PresetDelegate.qml",
                            "PresetsViewBase 1.0 qml/presets/PresetsViewBase.qml",
                            "SingleColorPresetsView 1.0 qml/presets/SingleColorPresetsView.qml"};
    const QStringList actual = resourceLines(QStringLiteral(":/qt/qml/Nv/ColorEditors/qmldir"));
    QCOMPARE(actual.size(), lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        QVERIFY2(actual.at(i).startsWith(lines.at(i)), qPrintable(actual.at(i)));
}

void TestColorEditorsModule::folderQmldirs_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("color_picker") << "color_picker";
    QTest::newRow("gradient_editor") << "gradient_editor";
    QTest::newRow("presets") << "presets";
}

void TestColorEditorsModule::folderQmldirs()
{
    QFETCH(QString, folder);
    QFile file(QStringLiteral(":/qt/qml/Nv/ColorEditors/qml/%1/qmldir").arg(folder));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(file.readAll()), QStringLiteral("prefer :/qt/qml/Nv/ColorEditors/\n"));
}

// A gradient handed over as a script array of the editor's points is
// stored as a gradient: the next engine reads it back.
void TestColorEditorsModule::gradientFromQmlSurvivesRestart()
{
    const Ui::Gradient gradient{Ui::GradientPoint(QColor(0xFF, 0, 0), 0), Ui::GradientPoint(QColor(0, 0xFF, 0), 0.5),
                                Ui::GradientPoint(QColor(0, 0, 0xFF), 1)};
    {
        auto engine = makeEngine();
        auto editor = create(*engine, R"(
GradientModel {
    function store() {
        const points = []
        for (let i = 0; i < gradient.length; ++i)
            points.push(gradient[i])
        GradientPresetsListModel.addPreset(points)
        GradientPresetsListModel.addPreset(gradient)
        return GradientPresetsListModel.rowCount()
    }
})");
        QVERIFY(editor);
        editor->setProperty("gradient", QVariant::fromValue(gradient));
        QVariant rows;
        QVERIFY(QMetaObject::invokeMethod(editor.get(), "store", Q_RETURN_ARG(QVariant, rows)));
        QCOMPARE(rows.toInt(), 7);
        editor.reset();
    }
    QVERIFY(CommonUtils::readSetting("Lightings/gradientPresets").toString().contains(u"\"time\": 0.5"));
    auto engine = makeEngine();
    auto reader = create(*engine, R"(
QtObject {
    readonly property var model: GradientPresetsListModel
})");
    QVERIFY(reader);
    auto *model = qvariant_cast<QAbstractItemModel *>(reader->property("model"));
    QVERIFY(model);
    QCOMPARE(model->rowCount(), 7);
    for (int row : {5, 6}) {
        const QVariant colors = model->index(row, 0).data(Ui::AbstractColorPresetsListModel::ColorsRole);
        QCOMPARE(colors.value<Ui::Gradient>(), gradient);
    }
}

QTEST_MAIN(TestColorEditorsModule)
#include "tst_coloreditors_module.moc"
