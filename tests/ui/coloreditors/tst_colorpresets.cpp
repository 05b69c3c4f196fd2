#include "common/SettingsFiles.h"
#include "foundation/Settings.h"
#include "translations/Translations.h"
#include "ui/coloreditors/ColorPresetsListModel.h"
#include "ui/coloreditors/ColorVariant.h"

#include <QAbstractItemModelTester>
#include <QTranslator>
#include <QtTest>

#include <memory>

using Ui::AbstractColorPresetsListModel;
using Ui::Gradient;
using Ui::GradientPoint;
using Ui::GradientPresetsListModel;
using Ui::SingleColorPresetsListModel;

namespace {

const QString colorKey = QStringLiteral("Lightings/colorPresets");
const QString gradientKey = QStringLiteral("Lightings/gradientPresets");

QVariant stored(const QString &key)
{
    return CommonUtils::readSetting(key);
}

QString name(const QAbstractItemModel &model, int row)
{
    return model.index(row, 0).data(AbstractColorPresetsListModel::NameRole).toString();
}

QVariant colors(const QAbstractItemModel &model, int row)
{
    return model.index(row, 0).data(AbstractColorPresetsListModel::ColorsRole);
}

const Gradient redToBlue{GradientPoint(QColor(0xFF, 0, 0), 0), GradientPoint(QColor(0, 0, 0xFF), 1)};

// The preset in the single-colour table of texts below.
QString colorDocument(const QString &preset)
{
    return QStringLiteral(R"({"value0": [)") + preset + QStringLiteral("]}");
}

} // namespace

class TestColorPresets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void freshLists();
    void singleColorText();
    void gradientText();
    void gradientNames();
    void renaming();
    void translatedNames();
    void badTexts_data();
    void badTexts();
    void splitTextKeptAside();
    void readableTexts_data();
    void readableTexts();
    void storedNamesKeepNoControl();
    void refusedKinds_data();
    void refusedKinds();
    void convertedGradients();
    void predefinedRowsRefuse();
};

void TestColorPresets::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestColorPresets::init()
{
    // Not written back by what the last test changed.
    SettingsTest::waitForWrites();
    QFile::remove(CommonUtils::settingsFilePath());
}

void TestColorPresets::freshLists()
{
    SingleColorPresetsListModel colors;
    GradientPresetsListModel gradients;
    QAbstractItemModelTester colorsTester(&colors, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester gradientsTester(&gradients, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(colors.rowCount(), 8);
    QCOMPARE(gradients.rowCount(), 5);
    const QStringList names{"Orange", "Yellow", "Green", "Turquoise", "Blue", "Purple", "Pink", "Red"};
    for (int row = 0; row < 8; ++row) {
        const QModelIndex index = colors.index(row);
        QCOMPARE(index.data(AbstractColorPresetsListModel::NameRole).toString(), names.at(row));
        QCOMPARE(index.data(AbstractColorPresetsListModel::TypeRole).toInt(), 0);
        QVERIFY(index.data(AbstractColorPresetsListModel::IsPredefinedRole).toBool());
    }
    QCOMPARE(::colors(colors, 0).value<QColor>(), QColor(0xDC, 0x4D, 0x00));
    for (int row = 0; row < 5; ++row) {
        QCOMPARE(name(gradients, row), QStringLiteral("Gradient %1").arg(row + 1));
        QCOMPARE(gradients.index(row).data(AbstractColorPresetsListModel::TypeRole).toInt(), 1);
    }
    const Gradient rainbow = ::colors(gradients, 0).value<Gradient>();
    QCOMPARE(rainbow.size(), 7);
    QCOMPARE(rainbow.last().time, 0.9999999999999999);
    QCOMPARE(::colors(gradients, 1).value<Gradient>().at(1), GradientPoint(QColor(0xFF, 0xE0, 0x3C), 0.5));
    SettingsTest::waitForWrites();
    QVERIFY(!QFile::exists(CommonUtils::settingsFilePath()));
}

void TestColorPresets::singleColorText()
{
    {
        SingleColorPresetsListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.addPreset(QColor(0x12, 0xAB, 0x34));
        QCOMPARE(model.rowCount(), 9);
        QCOMPARE(name(model, 8), QStringLiteral("#12AB34"));
        QVERIFY(!model.index(8).data(AbstractColorPresetsListModel::IsPredefinedRole).toBool());
        QCOMPARE(stored(colorKey).toString(),
                 QStringLiteral(R"({ "value0": [ { "cereal_class_version": 1000, "name": "#12AB34", )"
                                R"("color": "#ff12ab34" } ] })"));
    }
    SingleColorPresetsListModel restarted;
    QCOMPARE(restarted.rowCount(), 9);
    QCOMPARE(colors(restarted, 8), QVariant(QColor(0x12, 0xAB, 0x34)));
    restarted.removePreset(8);
    QCOMPARE(stored(colorKey).toString(), QStringLiteral(R"({ "value0": [] })"));
}

void TestColorPresets::gradientText()
{
    Gradient rainbow;
    {
        GradientPresetsListModel model;
        rainbow = colors(model, 0).value<Gradient>();
        model.addPreset(QVariant::fromValue(Gradient{rainbow.first(), rainbow.last()}));
        QCOMPARE(stored(gradientKey).toString(),
                 QStringLiteral(R"({ "value0": [ { "cereal_class_version": 1000, "name": "Gradient 5", )"
                                R"("gradient": [ { "cereal_class_version": 1000, "color": "#ffff0000", "time": 0.0 }, )"
                                R"({ "color": "#ffff0000", "time": 0.9999999999999999 } ] } ] })"));
        model.addPreset(QVariant::fromValue(rainbow));
    }
    GradientPresetsListModel restarted;
    QCOMPARE(restarted.rowCount(), 7);
    const Gradient read = colors(restarted, 6).value<Gradient>();
    QCOMPARE(read.size(), rainbow.size());
    for (qsizetype i = 0; i < read.size(); ++i) {
        QCOMPARE(read.at(i).color, rainbow.at(i).color);
        // Bit for bit, not only within the tolerance of equality.
        QVERIFY2(read.at(i).time == rainbow.at(i).time, qPrintable(QString::number(read.at(i).time, 'g', 17)));
    }
}

void TestColorPresets::gradientNames()
{
    GradientPresetsListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.addPreset(QVariant::fromValue(redToBlue));
    model.addPreset(QVariant::fromValue(redToBlue));
    QCOMPARE(name(model, 5), QStringLiteral("Gradient 5"));
    QCOMPARE(name(model, 6), QStringLiteral("Gradient 6"));
    model.removePreset(5);
    model.addPreset(QVariant::fromValue(redToBlue));
    QCOMPARE(name(model, 5), QStringLiteral("Gradient 6"));
    QCOMPARE(name(model, 6), QStringLiteral("Gradient 6"));
}

void TestColorPresets::renaming()
{
    SingleColorPresetsListModel model;
    model.addPreset(QColor(Qt::red));
    const QModelIndex row = model.index(8);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    // A marker: a write would replace it.
    CommonUtils::writeSetting(colorKey, QStringLiteral("marker"));
    QVERIFY(model.setData(row, QStringLiteral("#FF0000"), AbstractColorPresetsListModel::NameRole));
    QCOMPARE(changes.size(), 0);
    QCOMPARE(stored(colorKey).toString(), QStringLiteral("marker"));
    QVERIFY(model.setData(row, QStringLiteral("two  spaces"), AbstractColorPresetsListModel::NameRole));
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes.at(0).at(2).value<QList<int>>(), QList<int>{AbstractColorPresetsListModel::NameRole});
    QVERIFY(model.setData(row, QString(), AbstractColorPresetsListModel::NameRole));
    QCOMPARE(name(model, 8), QString());
    QVERIFY(model.setData(row, QStringLiteral("a\u00a0\u00a0b  c"), AbstractColorPresetsListModel::NameRole));
    SingleColorPresetsListModel restarted;
    QCOMPARE(name(restarted, 8), QStringLiteral("a b c"));
}

void TestColorPresets::translatedNames()
{
    SingleColorPresetsListModel colors;
    GradientPresetsListModel gradients;
    colors.addPreset(QColor(Qt::red));
    colors.setData(colors.index(8), QStringLiteral("Mine"), AbstractColorPresetsListModel::NameRole);
    QSignalSpy changes(&colors, &QAbstractItemModel::dataChanged);
    QTranslator german;
    QVERIFY(Translations::loadCatalogue(german, QLocale(QLocale::German)));
    QCoreApplication::installTranslator(&german);
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes.at(0).at(0).value<QModelIndex>().row(), 0);
    QCOMPARE(changes.at(0).at(1).value<QModelIndex>().row(), 7);
    QCOMPARE(changes.at(0).at(2).value<QList<int>>(), QList<int>{AbstractColorPresetsListModel::NameRole});
    QCOMPARE(name(colors, 1), QStringLiteral("Gelb"));
    QCOMPARE(name(colors, 2), QStringLiteral("Grün"));
    QCOMPARE(name(colors, 8), QStringLiteral("Mine"));
    QCOMPARE(name(gradients, 0), QStringLiteral("Farbverlauf 1"));
    gradients.addPreset(QVariant::fromValue(redToBlue));
    QCOMPARE(name(gradients, 5), QStringLiteral("Farbverlauf 5"));
    QCoreApplication::removeTranslator(&german);
    QCOMPARE(name(colors, 1), QStringLiteral("Yellow"));
}

void TestColorPresets::badTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason");
    auto nested = [](int depth) {
        return colorDocument(QStringLiteral(R"({"cereal_class_version": 1000, "name": "n", "color": "#ff000000", "x": )")
                             + QString(depth, u'[') + QString(depth, u']') + u'}');
    };
    QTest::newRow("not JSON") << "not json" << "";
    QTest::newRow("no name") << colorDocument(R"({"cereal_class_version": 1000, "color": "#ff000000"})")
                             << "name";
    QTest::newRow("no colour") << colorDocument(R"({"cereal_class_version": 1000, "name": "n"})")
                               << "Invalid color";
    QTest::newRow("one bad of two") << colorDocument(R"({"cereal_class_version": 1000, "name": "a", "color": "#ff000000"}, )"
                                                     R"({"name": "b", "gradient": [{"color": "#ff000000"}]})")
                                    << "Invalid color";
    QTest::newRow("no version") << colorDocument(R"({"name": "n", "color": "#ff000000"})") << "cereal_class_version";
    QTest::newRow("hostile number")
        << colorDocument(R"({"cereal_class_version": 1000, "name": "n", "color": "#ff000000", "x": 1.0000000000000000000001e-340})")
        << "beyond the readable digits";
    QTest::newRow("deep nesting") << nested(100000) << "Nested deeper than 64 levels";
}

// Nothing is read from a damaged text; it is kept aside before the next
// change writes the key.
void TestColorPresets::badTexts()
{
    QFETCH(QString, text);
    QFETCH(QString, reason);
    CommonUtils::writeSetting(colorKey, text);
    // Said by the reader of the settings value where it refuses the text.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^(Load presets failed|Settings value \"%1\" refused, read as "
                                                           "absent): .*")
                                                .arg(colorKey)
                                            + QRegularExpression::escape(reason)));
    auto model = std::make_unique<SingleColorPresetsListModel>();
    QCOMPARE(model->rowCount(), 8);
    QCOMPARE(stored(colorKey).toString(), text);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("kept under \"Lightings/colorPresets.bak\""));
    model->addPreset(QColor(0x12, 0xAB, 0x34));
    QCOMPARE(stored(colorKey + QStringLiteral(".bak")).toString(), text);
    QVERIFY(stored(colorKey).toString().contains(u"#ff12ab34"));
    // Only once: the next change leaves the kept text alone.
    CommonUtils::writeSetting(colorKey + QStringLiteral(".bak"), QStringLiteral("marker"));
    model->addPreset(QColor(0x12, 0xAB, 0x35));
    QCOMPARE(stored(colorKey + QStringLiteral(".bak")).toString(), QStringLiteral("marker"));
}

// Unquoted in the file, the text reads as a list of its comma-separated parts.
void TestColorPresets::splitTextKeptAside()
{
    QDir().mkpath(QFileInfo(CommonUtils::settingsFilePath()).path());
    QFile file(CommonUtils::settingsFilePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Lightings]\ncolorPresets=not, json\n");
    file.close();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Load presets failed:"));
    SingleColorPresetsListModel model;
    QCOMPARE(model.rowCount(), 8);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("kept under"));
    model.addPreset(QColor(Qt::red));
    QCOMPARE(stored(colorKey + QStringLiteral(".bak")).toString(), QStringLiteral("not, json"));
}

void TestColorPresets::readableTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("colors");
    const QString stops = QStringLiteral(R"([{"cereal_class_version": 1000, "time": 0, "color": "#ffff0000"}, )"
                                         R"({"color": "#ff0000ff", "time": 1}])");
    QTest::newRow("gradient in the colour list")
        << colorDocument(QStringLiteral(R"({"cereal_class_version": 1000, "name": "n", "gradient": )") + stops + u'}')
        << QVariant::fromValue(redToBlue);
    QTest::newRow("gradient wins")
        << colorDocument(QStringLiteral(R"({"gradient": )") + stops
                         + QStringLiteral(R"(, "color": "#ff00ff00", "name": "n", "cereal_class_version": 1000})"))
        << QVariant::fromValue(redToBlue);
    QTest::newRow("unreadable gradient, colour kept")
        << colorDocument(R"({"cereal_class_version": 1000, "name": "n", "gradient": [{"cereal_class_version": 1000, )"
                         R"("color": "#ffff0000"}, 5], "color": "#ff00ff00"})")
        << QVariant(QColor(0, 0xFF, 0));
    QTest::newRow("gradient not an array")
        << colorDocument(R"({"cereal_class_version": 1000, "name": "n", "gradient": {"a": 1}, "color": "#ff00ff00"})")
        << QVariant(QColor(0, 0xFF, 0));
    QTest::newRow("any name of the list")
        << QStringLiteral(R"({"list": [{"cereal_class_version": 1000, "name": "n", "color": "#ff00ff00"}]})")
        << QVariant(QColor(0, 0xFF, 0));
}

void TestColorPresets::readableTexts()
{
    QFETCH(QString, text);
    QFETCH(QVariant, colors);
    // Two presets: a skipped member must not leave the reader inside it.
    const QString second = QStringLiteral(R"(, {"name": "second", "color": "#ff123456"}]})");
    text.chop(2);
    CommonUtils::writeSetting(colorKey, text + second);
    SingleColorPresetsListModel model;
    QCOMPARE(model.rowCount(), 10);
    QCOMPARE(name(model, 8), QStringLiteral("n"));
    QCOMPARE(::colors(model, 8), colors);
    QCOMPARE(name(model, 9), QStringLiteral("second"));
    QCOMPARE(::colors(model, 9), QVariant(QColor(0x12, 0x34, 0x56)));
}

// A name in the settings file, written there by another hand, keeps no
// control character, as a typed one does.
void TestColorPresets::storedNamesKeepNoControl()
{
    CommonUtils::writeSetting(colorKey, colorDocument(QStringLiteral(
        R"({"cereal_class_version": 1000, "name": "Night\u2028 blue\u202E\u2067\u0000", "color": "#ff0000ff"}, )"
        R"({"name": "\u2029\u202D", "color": "#ff00ff00"})")));
    SingleColorPresetsListModel model;
    QCOMPARE(model.rowCount(), 10);
    QCOMPARE(name(model, 8), QStringLiteral("Night blue"));
    QCOMPARE(name(model, 9), QString());
}

void TestColorPresets::refusedKinds_data()
{
    QTest::addColumn<bool>("gradientList");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("colour list, text") << false << QVariant(QStringLiteral("no colour"));
    QTest::newRow("colour list, invalid colour") << false << QVariant(QColor());
    QTest::newRow("colour list, gradient") << false << QVariant::fromValue(redToBlue);
    QTest::newRow("colour list, number") << false << QVariant(5);
    QTest::newRow("gradient list, colour") << true << QVariant(QColor(Qt::red));
    QTest::newRow("gradient list, array of numbers") << true << QVariant(QVariantList{1, 2});
    QTest::newRow("gradient list, mixed array")
        << true << QVariant(QVariantList{QVariant::fromValue(redToBlue.first()), QVariant(QColor(Qt::red))});
    QTest::newRow("gradient list, text") << true << QVariant(QStringLiteral("#ff0000"));
}

// No row, nothing written: later saves must keep working.
void TestColorPresets::refusedKinds()
{
    QFETCH(bool, gradientList);
    QFETCH(QVariant, value);
    std::unique_ptr<AbstractColorPresetsListModel> model;
    if (gradientList)
        model = std::make_unique<GradientPresetsListModel>();
    else
        model = std::make_unique<SingleColorPresetsListModel>();
    const int rows = model->rowCount();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Refused a preset of another kind"));
    model->addPreset(value);
    QCOMPARE(model->rowCount(), rows);
    SettingsTest::waitForWrites();
    QVERIFY(!QFile::exists(CommonUtils::settingsFilePath()));
    model->addPreset(gradientList ? QVariant::fromValue(redToBlue) : QVariant(QColor(Qt::red)));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Refused colors of another kind"));
    QVERIFY(!model->setData(model->index(rows), value, AbstractColorPresetsListModel::ColorsRole));
    QCOMPARE(model->rowCount(), rows + 1);
    QVERIFY(!stored(gradientList ? gradientKey : colorKey).toString().isEmpty());
}

// What QML hands over for a gradient: a list of points in variants.
void TestColorPresets::convertedGradients()
{
    GradientPresetsListModel model;
    QVariantList points;
    for (const GradientPoint &point : redToBlue)
        points.append(QVariant::fromValue(point));
    model.addPreset(points);
    QCOMPARE(colors(model, 5), QVariant::fromValue(redToBlue));
    QVERIFY(model.setData(model.index(5), QVariantList{points.first(), points.first()},
                          AbstractColorPresetsListModel::ColorsRole));
    QCOMPARE(colors(model, 5).value<Gradient>(), (Gradient{redToBlue.first(), redToBlue.first()}));
    SingleColorPresetsListModel single;
    single.addPreset(QStringLiteral("#12ab34"));
    QCOMPARE(colors(single, 8), QVariant(QColor(0x12, 0xAB, 0x34)));
    GradientPresetsListModel restarted;
    QCOMPARE(colors(restarted, 5).value<Gradient>(), (Gradient{redToBlue.first(), redToBlue.first()}));
}

void TestColorPresets::predefinedRowsRefuse()
{
    SingleColorPresetsListModel model;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("row 0 is none"));
    QVERIFY(!model.setData(model.index(0), QStringLiteral("x"), AbstractColorPresetsListModel::NameRole));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("row 3 is none"));
    model.removePreset(3);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("row 8 is none"));
    model.removePreset(8);
    QCOMPARE(model.rowCount(), 8);
    QCOMPARE(name(model, 0), QStringLiteral("Orange"));
    SettingsTest::waitForWrites();
    QVERIFY(!QFile::exists(CommonUtils::settingsFilePath()));
}

QTEST_MAIN(TestColorPresets)
#include "tst_colorpresets.moc"
