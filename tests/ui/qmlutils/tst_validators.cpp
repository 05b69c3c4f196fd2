#include "ui/qmlutils/CompositeValidator.h"
#include "ui/qmlutils/StepIntValidator.h"
#include "ui/qmlutils/Utf8StringValidator.h"
#include "ui/qmlutils/ValidationHandler.h"

#include <QRegularExpressionValidator>
#include <QSignalSpy>
#include <QtTest>

#include <climits>

using Ui::CompositeValidator;
using Ui::CompositeValidatorItem;
using Ui::StepIntValidator;
using Ui::Utf8StringValidator;
using Ui::ValidationHandler;

Q_DECLARE_METATYPE(QValidator::State)

namespace {

QString bytesLong(int size)
{
    return QString(size, u'x');
}

// Accepts everything and upper-cases what it is given.
class UpperCasing : public QValidator
{
public:
    State validate(QString &input, int &pos) const override
    {
        input = input.toUpper();
        pos = 0;
        return Acceptable;
    }
};

struct UrlField
{
    Utf8StringValidator size;
    QRegularExpressionValidator pattern{QRegularExpression(QStringLiteral("^https?:\\/\\/.+"))};
    CompositeValidatorItem sizeItem;
    CompositeValidatorItem patternItem;
    CompositeValidator composite;

    UrlField()
    {
        size.setSizeInBytes(255);
        sizeItem.setValidator(&size);
        sizeItem.setHint(QStringLiteral("The path is too long."));
        patternItem.setValidator(&pattern);
        patternItem.setHint(QStringLiteral("The link format is invalid."));
        composite.setItems({&sizeItem, &patternItem});
    }
};

} // namespace

class TestValidators : public QObject
{
    Q_OBJECT

private slots:
    void stepValidate_data();
    void stepValidate();
    void stepFixup_data();
    void stepFixup();
    void stepSetter();
    void stepNotANumber_data();
    void stepNotANumber();
    void utf8Validate_data();
    void utf8Validate();
    void utf8Fixup_data();
    void utf8Fixup();
    void compositeHints_data();
    void compositeHints();
    void compositeEdgeCases();
    void handler();
};

void TestValidators::stepValidate_data()
{
    QTest::addColumn<int>("bottom");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QValidator::State>("state");

    QTest::newRow("empty") << 0 << 100 << 5 << "" << QValidator::Intermediate;
    QTest::newRow("off the grid") << 0 << 100 << 5 << "12" << QValidator::Intermediate;
    QTest::newRow("on the grid") << 0 << 100 << 5 << "15" << QValidator::Acceptable;
    QTest::newRow("grid from bottom") << 3 << 100 << 5 << "18" << QValidator::Acceptable;
    QTest::newRow("not a number") << 0 << 100 << 5 << "1x" << QValidator::Invalid;
    // The distance from bottom overflows 32 bits.
    QTest::newRow("full range, top") << INT_MIN << INT_MAX << 10 << "2147483647" << QValidator::Intermediate;
    QTest::newRow("full range, bottom") << INT_MIN << INT_MAX << 10 << "-2147483648" << QValidator::Acceptable;
    QTest::newRow("beyond 32 bits, on the grid") << -5 << INT_MAX << 3 << "2147483647" << QValidator::Acceptable;
}

void TestValidators::stepValidate()
{
    QFETCH(int, bottom);
    QFETCH(int, top);
    QFETCH(int, step);
    QFETCH(QString, text);
    QFETCH(QValidator::State, state);
    StepIntValidator validator;
    validator.setLocale(QLocale::c());
    validator.setRange(bottom, top);
    validator.setStep(step);
    int pos = 0;
    QCOMPARE(validator.validate(text, pos), state);
}

void TestValidators::stepFixup_data()
{
    QTest::addColumn<int>("bottom");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fixed");
    QTest::addColumn<bool>("clamps");

    QTest::newRow("rounds down") << 0 << 100 << 5 << "12" << "10" << true;
    QTest::newRow("rounds up") << 0 << 100 << 5 << "13" << "15" << true;
    QTest::newRow("up to the top") << 0 << 100 << 5 << "99" << "100" << true;
    QTest::newRow("clamped to an off-grid top") << 0 << 98 << 5 << "98" << "98" << true;
    QTest::newRow("half a step rounds up") << 0 << 100 << 4 << "14" << "16" << true;
    QTest::newRow("below bottom") << 10 << 100 << 5 << "7" << "10" << true;
    QTest::newRow("on the grid") << 0 << 100 << 5 << "15" << "15" << true;
    QTest::newRow("not a number") << 0 << 100 << 5 << "abc" << "abc" << true;
    QTest::newRow("full range, top") << INT_MIN << INT_MAX << 10 << "2147483647" << "2147483647" << true;
    QTest::newRow("full range, rounds up") << INT_MIN << INT_MAX << 10 << "2147483641" << "2147483642" << true;
    QTest::newRow("full range, rounds down") << INT_MIN << INT_MAX << 10 << "2147483643" << "2147483642" << true;
    // Left outside the range for the field to refuse; inside it still snaps.
    QTest::newRow("below bottom, kept") << 100 << 30000 << 50 << "55" << "55" << false;
    QTest::newRow("above top, kept") << 100 << 900 << 50 << "960" << "960" << false;
    QTest::newRow("inside, still snapped") << 100 << 900 << 50 << "437" << "450" << false;
    QTest::newRow("inside, up to the top") << 0 << 100 << 5 << "99" << "100" << false;
    QTest::newRow("blanks around, snapped") << 0 << 100 << 5 << " 12 " << "10" << true;
    QTest::newRow("blanks around, kept outside") << 100 << 900 << 50 << " 960" << " 960" << false;
}

void TestValidators::stepFixup()
{
    QFETCH(int, bottom);
    QFETCH(int, top);
    QFETCH(int, step);
    QFETCH(QString, text);
    QFETCH(QString, fixed);
    QFETCH(bool, clamps);
    StepIntValidator validator;
    validator.setRange(bottom, top);
    validator.setStep(step);
    validator.setClampsOutOfRange(clamps);
    validator.fixup(text);
    QCOMPARE(text, fixed);
}

void TestValidators::stepSetter()
{
    StepIntValidator validator;
    QCOMPARE(validator.step(), 1);
    QSignalSpy stepSpy(&validator, &StepIntValidator::stepChanged);
    QSignalSpy changedSpy(&validator, &QValidator::changed);
    validator.setStep(5);
    validator.setStep(5);
    QCOMPARE(validator.step(), 5);
    QCOMPARE(stepSpy.size(), 1);
    QCOMPARE(changedSpy.size(), 0);
}

// Whatever the locale's own number forms, only an optional sign and ASCII
// digits make a number: anything else is refused and told, a number out of
// range is not.
void TestValidators::stepNotANumber_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QValidator::State>("state");
    QTest::addColumn<bool>("told");

    QTest::newRow("grouping comma") << "en_US" << "1,000" << QValidator::Invalid << true;
    QTest::newRow("commas out of a grouping") << "en_US" << "250,13,50" << QValidator::Invalid << true;
    QTest::newRow("comma at the end") << "en_US" << "1," << QValidator::Invalid << true;
    QTest::newRow("grouping comma, C") << "C" << "1,000" << QValidator::Invalid << true;
    QTest::newRow("grouping dot") << "de_DE" << "1.000" << QValidator::Invalid << true;
    QTest::newRow("decimal comma") << "de_DE" << "2,5" << QValidator::Invalid << true;
    QTest::newRow("the locale's digits") << "ar_EG" << QStringLiteral("\u0661\u0662") << QValidator::Invalid << true;
    QTest::newRow("space") << "fr_FR" << "1 000" << QValidator::Invalid << true;
    QTest::newRow("sign after a digit") << "en_US" << "5-" << QValidator::Invalid << true;
    QTest::newRow("letter") << "en_US" << "12a" << QValidator::Invalid << true;
    QTest::newRow("plain") << "de_DE" << "1000" << QValidator::Acceptable << false;
    QTest::newRow("plus sign") << "en_US" << "+25" << QValidator::Acceptable << false;
    QTest::newRow("out of range") << "en_US" << "5000" << QValidator::Intermediate << false;
    // Out of range as any other, for the field to name every digit.
    QTest::newRow("more digits than the top") << "en_US" << "10000" << QValidator::Intermediate << false;
    QTest::newRow("more digits than a number holds") << "en_US" << "123456789012345678901234"
                                                     << QValidator::Intermediate << false;
    QTest::newRow("minus below a bottom of 0") << "en_US" << "-5" << QValidator::Invalid << false;
    // Blanks around are no part of a number, and stay in the text.
    QTest::newRow("a blank before") << "en_US" << " 7" << QValidator::Acceptable << false;
    QTest::newRow("a blank after") << "en_US" << "7 " << QValidator::Acceptable << false;
    QTest::newRow("a tab and a newline around") << "fr_FR" << "\t25\n" << QValidator::Acceptable << false;
    QTest::newRow("blanks alone") << "en_US" << "  " << QValidator::Intermediate << false;
    QTest::newRow("blanks around a number out of range") << "en_US" << " 10000 " << QValidator::Intermediate << false;
    QTest::newRow("blanks around no number") << "en_US" << " 1,000 " << QValidator::Invalid << true;
    QTest::newRow("a blank inside") << "en_US" << "1 0" << QValidator::Invalid << true;
}

void TestValidators::stepNotANumber()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(QValidator::State, state);
    QFETCH(bool, told);
    StepIntValidator validator;
    validator.setLocale(QLocale(locale));
    validator.setRange(0, 3600);
    QSignalSpy refused(&validator, &StepIntValidator::notANumberRefused);
    QString input = text;
    int pos = int(text.size());
    QCOMPARE(validator.validate(input, pos), state);
    QCOMPARE(input, text);
    QCOMPARE(refused.size(), told ? 1 : 0);
    if (told)
        QCOMPARE(refused.first().first().toString(), text);
}

void TestValidators::utf8Validate_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QValidator::State>("state");
    QTest::newRow("exactly 255") << 255 << bytesLong(255) << QValidator::Acceptable;
    QTest::newRow("256") << 255 << bytesLong(256) << QValidator::Intermediate;
    QTest::newRow("counted in bytes") << 5 << QStringLiteral("aé€") << QValidator::Intermediate;
    QTest::newRow("six bytes fit 6") << 6 << QStringLiteral("aé€") << QValidator::Acceptable;
    QTest::newRow("empty, limit 0") << 0 << "" << QValidator::Acceptable;
    QTest::newRow("new validator") << 0 << "a" << QValidator::Intermediate;
}

void TestValidators::utf8Validate()
{
    QFETCH(int, limit);
    QFETCH(QString, text);
    QFETCH(QValidator::State, state);
    Utf8StringValidator validator;
    validator.setSizeInBytes(limit);
    int pos = 3;
    QCOMPARE(validator.validate(text, pos), state);
    QCOMPARE(pos, 3);
}

void TestValidators::utf8Fixup_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fixed");
    QTest::newRow("cut inside a character") << 4 << QStringLiteral("aé€") << QStringLiteral("aé");
    QTest::newRow("cut at a boundary") << 3 << QStringLiteral("aé€") << QStringLiteral("aé");
    QTest::newRow("fits") << 6 << QStringLiteral("aé€") << QStringLiteral("aé€");
    QTest::newRow("cut inside a surrogate pair") << 3 << QStringLiteral("a\U0001F600") << QStringLiteral("a");
    QTest::newRow("limit 0") << 0 << QStringLiteral("abc") << QString();
}

void TestValidators::utf8Fixup()
{
    QFETCH(int, limit);
    QFETCH(QString, text);
    QFETCH(QString, fixed);
    Utf8StringValidator validator;
    validator.setSizeInBytes(limit);
    validator.fixup(text);
    QCOMPARE(text, fixed);
}

void TestValidators::compositeHints_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QValidator::State>("state");
    QTest::addColumn<QString>("hint");
    QTest::newRow("too long") << "https://" + bytesLong(300) << QValidator::Intermediate
                              << "The path is too long.";
    // The first failing item's hint, though the second fails too.
    QTest::newRow("too long and no link") << "ftp://" + bytesLong(300) << QValidator::Intermediate
                                          << "The path is too long.";
    QTest::newRow("no link") << "ftp://norvane.com" << QValidator::Intermediate << "The link format is invalid.";
    QTest::newRow("valid") << "https://norvane.com" << QValidator::Acceptable << "";
}

void TestValidators::compositeHints()
{
    QFETCH(QString, text);
    QFETCH(QValidator::State, state);
    QFETCH(QString, hint);
    UrlField field;
    QSignalSpy hintSpy(&field.composite, &CompositeValidator::unacceptableInputHintChanged);
    int pos = 5;
    QCOMPARE(field.composite.validate(text, pos), state);
    QCOMPARE(field.composite.unacceptableInputHint(), hint);
    QCOMPARE(hintSpy.size(), hint.isEmpty() ? 0 : 1);
    QCOMPARE(pos, 5);
    // The same text again publishes nothing new.
    field.composite.validate(text, pos);
    QCOMPARE(hintSpy.size(), hint.isEmpty() ? 0 : 1);
}

void TestValidators::compositeEdgeCases()
{
    CompositeValidator empty;
    QString text = QStringLiteral("anything");
    int pos = 0;
    QCOMPARE(empty.validate(text, pos), QValidator::Acceptable);
    QCOMPARE(empty.unacceptableInputHint(), QString());

    // An item whose validator is not bound yet is skipped.
    Utf8StringValidator four;
    four.setSizeInBytes(4);
    UpperCasing upper;
    CompositeValidatorItem unbound;
    unbound.setHint(QStringLiteral("unbound"));
    CompositeValidatorItem upperItem;
    upperItem.setValidator(&upper);
    CompositeValidatorItem fourItem;
    fourItem.setValidator(&four);
    fourItem.setHint(QStringLiteral("four"));
    CompositeValidator composite;
    QSignalSpy itemsSpy(&composite, &CompositeValidator::itemsChanged);
    composite.setItems({&unbound, &upperItem, &fourItem});
    composite.setItems({&unbound, &upperItem, &fourItem});
    QCOMPARE(itemsSpy.size(), 1);

    // The text travels by reference: a change by one item reaches the next
    // and the caller.
    text = QStringLiteral("abcdef");
    pos = 2;
    QCOMPARE(composite.validate(text, pos), QValidator::Intermediate);
    QCOMPARE(text, QStringLiteral("ABCDEF"));
    QCOMPARE(pos, 2);
    QCOMPARE(composite.unacceptableInputHint(), QStringLiteral("four"));
    text = QStringLiteral("ab");
    QCOMPARE(composite.validate(text, pos), QValidator::Acceptable);
    QCOMPARE(composite.unacceptableInputHint(), QString());

    text = QStringLiteral("abcdef");
    composite.fixup(text);
    QCOMPARE(text, QStringLiteral("abcd"));

    QQmlListProperty<CompositeValidatorItem> list = composite.items();
    QCOMPARE(list.count(&list), 3);
    QCOMPARE(list.at(&list, 2), &fourItem);
    list.removeLast(&list);
    text = QStringLiteral("abcdef");
    QCOMPARE(composite.validate(text, pos), QValidator::Acceptable);
}

void TestValidators::handler()
{
    Utf8StringValidator limit;
    limit.setSizeInBytes(255);
    ValidationHandler handler;
    QVERIFY(!handler.acceptableInput());
    QStringList order;
    connect(&handler, &ValidationHandler::inputChanged, this, [&] { order.append("input"); });
    connect(&handler, &ValidationHandler::validatorChanged, this, [&] { order.append("validator"); });
    connect(&handler, &ValidationHandler::acceptableInputChanged, this, [&] { order.append("acceptable"); });

    // Without a validator nothing is acceptable.
    handler.setInput(bytesLong(200));
    QVERIFY(!handler.acceptableInput());
    QCOMPARE(order, QStringList{"input"});

    order.clear();
    handler.setValidator(&limit);
    QVERIFY(handler.acceptableInput());
    QCOMPARE(order, (QStringList{"acceptable", "validator"}));

    order.clear();
    handler.setInput(bytesLong(300));
    QVERIFY(!handler.acceptableInput());
    QCOMPARE(order, (QStringList{"acceptable", "input"}));

    // The validator's own settings do not re-evaluate.
    order.clear();
    limit.setSizeInBytes(400);
    QVERIFY(!handler.acceptableInput());
    handler.setInput(bytesLong(300));
    QVERIFY(order.isEmpty());

    // What the validator does to its copy stays there.
    UpperCasing upper;
    handler.setValidator(&upper);
    handler.setInput(QStringLiteral("lower"));
    QVERIFY(handler.acceptableInput());
    QCOMPARE(handler.input(), QStringLiteral("lower"));
}

QTEST_GUILESS_MAIN(TestValidators)
#include "tst_validators.moc"
