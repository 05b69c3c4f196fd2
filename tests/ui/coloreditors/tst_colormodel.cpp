#include "ui/coloreditors/ColorModel.h"

#include <QtTest>

using Ui::ColorModel;

namespace {

// Every change signal of the model in the order it came, as "name=value".
class SignalLog
{
public:
    explicit SignalLog(ColorModel &model)
    {
        auto add = [this](const char *name) { return [this, name](auto value) { record(name, value); }; };
        QObject::connect(&model, &ColorModel::colorChanged, &model, add("color"));
        QObject::connect(&model, &ColorModel::hslHueChanged, &model, add("hslHue"));
        QObject::connect(&model, &ColorModel::hsbHueChanged, &model, add("hsbHue"));
        QObject::connect(&model, &ColorModel::hslSaturationChanged, &model, add("hslSaturation"));
        QObject::connect(&model, &ColorModel::hsbSaturationChanged, &model, add("hsbSaturation"));
        QObject::connect(&model, &ColorModel::lightnessChanged, &model, add("lightness"));
        QObject::connect(&model, &ColorModel::brightnessChanged, &model, add("brightness"));
        QObject::connect(&model, &ColorModel::redChanged, &model, add("red"));
        QObject::connect(&model, &ColorModel::greenChanged, &model, add("green"));
        QObject::connect(&model, &ColorModel::blueChanged, &model, add("blue"));
        QObject::connect(&model, &ColorModel::hexNameChanged, &model, add("hexName"));
    }

    QStringList take() { return std::exchange(m_entries, {}); }

private:
    void record(const char *name, int value) { m_entries << QStringLiteral("%1=%2").arg(name).arg(value); }
    void record(const char *name, const QString &value) { m_entries << QStringLiteral("%1=%2").arg(name, value); }
    void record(const char *name, const QColor &value)
    {
        m_entries << QStringLiteral("%1=%2").arg(name, value.name(QColor::HexArgb));
    }

    QStringList m_entries;
};

QList<int> components(const ColorModel &model)
{
    return {model.red(),           model.green(),         model.blue(),      model.hslHue(),
            model.hslSaturation(), model.lightness(),     model.hsbHue(),    model.hsbSaturation(),
            model.brightness()};
}

} // namespace

class TestColorModel : public QObject
{
    Q_OBJECT

private slots:
    void startsBlack();
    void colorWriteOrder();
    void componentWriteOrder();
    void hueKeptThroughWhite();
    void hueWrittenOnGrey();
    void greyFromRgbClearsHues();
    void unchangedWritesEmitNothing_data();
    void unchangedWritesEmitNothing();
    void hexName();
    void refusedWrites_data();
    void refusedWrites();
};

void TestColorModel::startsBlack()
{
    const ColorModel model;
    QCOMPARE(model.color(), QColor(0, 0, 0, 255));
    QCOMPARE(model.hexName(), QStringLiteral("#000000"));
    QCOMPARE(components(model), QList<int>(9, 0));
}

void TestColorModel::colorWriteOrder()
{
    ColorModel model;
    SignalLog log(model);
    model.setColor(QColor(0xFF, 0, 0));
    QCOMPARE(log.take(), (QStringList{"red=255", "hslSaturation=255", "lightness=128", "hsbSaturation=255",
                                      "brightness=255", "color=#ffff0000", "hexName=#FF0000"}));
    QCOMPARE(components(model), (QList<int>{255, 0, 0, 0, 255, 128, 0, 255, 255}));
    QCOMPARE(model.hexName(), QStringLiteral("#FF0000"));
}

void TestColorModel::componentWriteOrder()
{
    ColorModel model;
    model.setColor(QColor(0xFF, 0, 0));
    SignalLog log(model);
    // HSL first, then HSB, then RGB, then the colour.
    model.setHsbHue(240);
    QCOMPARE(log.take(), (QStringList{"hslHue=240", "hsbHue=240", "red=0", "blue=255", "color=#ff0000ff",
                                      "hexName=#0000FF"}));
    model.setRed(255);
    QCOMPARE(log.take(), (QStringList{"hslHue=300", "hsbHue=300", "red=255", "color=#ffff00ff", "hexName=#FF00FF"}));
}

void TestColorModel::hueKeptThroughWhite()
{
    ColorModel model;
    model.setColor(QColor(0, 255, 0));
    QCOMPARE(model.hsbHue(), 120);
    SignalLog log(model);
    model.setHsbSaturation(0);
    QCOMPARE(log.take(), (QStringList{"hslHue=0", "hslSaturation=0", "lightness=255", "hsbSaturation=0", "red=255",
                                      "blue=255", "color=#ffffffff", "hexName=#FFFFFF"}));
    QCOMPARE(model.hsbHue(), 120);
    model.setHsbSaturation(255);
    QCOMPARE(model.color(), QColor(0, 255, 0));
    QCOMPARE(model.hexName(), QStringLiteral("#00FF00"));
}

void TestColorModel::hueWrittenOnGrey()
{
    ColorModel model;
    model.setColor(QColor(128, 128, 128));
    SignalLog log(model);
    model.setHslHue(200);
    QCOMPARE(log.take(), QStringList{"hslHue=200"});
    QCOMPARE(model.color(), QColor(128, 128, 128));
    QCOMPARE(model.hsbHue(), 0);
}

void TestColorModel::greyFromRgbClearsHues()
{
    ColorModel model;
    model.setColor(QColor(0xFF, 0, 0));
    model.setHslHue(30);
    model.setRed(128);
    model.setGreen(128);
    model.setBlue(128);
    QCOMPARE(model.hslHue(), 0);
    QCOMPARE(model.hsbHue(), 0);
    QCOMPARE(model.hslSaturation(), 0);
    QCOMPARE(model.hsbSaturation(), 0);
}

void TestColorModel::unchangedWritesEmitNothing_data()
{
    QTest::addColumn<QColor>("start");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");
    const QColor blue(0x33, 0x66, 0x99);
    QTest::newRow("same colour, other alpha") << blue << "color" << QVariant(QColor(0x33, 0x66, 0x99, 10));
    QTest::newRow("same grey as HSV, other hue") << QColor(0x80, 0x80, 0x80) << "color"
                                                 << QVariant(QColor::fromHsv(200, 0, 0x80));
    QTest::newRow("same red") << blue << "red" << QVariant(0x33);
    QTest::newRow("same hsbHue") << blue << "hsbHue" << QVariant(210);
    QTest::newRow("same hexName, lower case") << blue << "hexName" << QVariant(QStringLiteral("#336699"));
}

void TestColorModel::unchangedWritesEmitNothing()
{
    QFETCH(QColor, start);
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    ColorModel model;
    model.setColor(start);
    const QList<int> before = components(model);
    SignalLog log(model);
    QVERIFY(model.setProperty(qPrintable(property), value));
    QCOMPARE(log.take(), QStringList());
    QCOMPARE(components(model), before);
}

void TestColorModel::hexName()
{
    ColorModel model;
    model.setHexName(QStringLiteral("#00ff00"));
    QCOMPARE(model.hexName(), QStringLiteral("#00FF00"));
    model.setColor(QColor(0xDC, 0x4D, 0x00));
    QCOMPARE(model.hexName(), QStringLiteral("#DC4D00"));
}

void TestColorModel::refusedWrites_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("hslHue 360") << "hslHue" << QVariant(360);
    QTest::newRow("hsbHue -1") << "hsbHue" << QVariant(-1);
    QTest::newRow("blue 256") << "blue" << QVariant(256);
    QTest::newRow("lightness -1") << "lightness" << QVariant(-1);
    QTest::newRow("invalid colour") << "color" << QVariant(QColor());
    QTest::newRow("unparsed name") << "hexName" << QVariant(QStringLiteral("#12"));
}

// Out-of-range values come from QML: refused with a warning, nothing changes.
void TestColorModel::refusedWrites()
{
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    ColorModel model;
    model.setColor(QColor(0x33, 0x66, 0x99));
    const QList<int> before = components(model);
    SignalLog log(model);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Refused"));
    QVERIFY(model.setProperty(qPrintable(property), value));
    QCOMPARE(log.take(), QStringList());
    QCOMPARE(components(model), before);
}

QTEST_GUILESS_MAIN(TestColorModel)
#include "tst_colormodel.moc"
