// The scan that every profile document passes before the JSON archive reads
// it: what it refuses (numbers the archive's reader would read out of bounds,
// NaN and Infinity, nesting that would exhaust a stack, pointers that name an
// object read before), what it must let through (everything the writer
// writes), and text that is no JSON, which it leaves to the archive.

#include "profiles/core/common/FakeProperties.h"

#include "profiles/core/ProfileDocumentCheck.h"
#include "profiles/core/ProfileIo.h"

#include <cereal/archives/json.hpp>

#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>

using namespace Profiles;

namespace {

QString refusalOf(const QByteArray &document)
{
    return documentRefusal(std::string_view(document.constData(), std::size_t(document.size())));
}

QByteArray nested(int depth)
{
    return QByteArray(depth, '[') + QByteArray(depth, ']');
}

// What the profile writer writes for one number.
QByteArray written(double value)
{
    std::ostringstream stream;
    {
        cereal::JSONOutputArchive archive(stream, cereal::JSONOutputArchive::Options(324, cereal::JSONOutputArchive::Options::IndentChar::space, 0));
        archive(cereal::make_nvp("value", value));
    }
    return QByteArray::fromStdString(stream.str());
}

} // namespace

class TestProfileDocumentCheck : public QObject
{
    Q_OBJECT

private slots:
    void refused_data()
    {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<QString>("reason");
        const QString number = QStringLiteral("beyond the readable digits or range");
        const QString backReference = QStringLiteral("Pointer back-reference to object");
        QTest::newRow("many digits, tiny exponent") << QByteArray(R"({"x": 1.0000000000000000000001e-340})") << number;
        QTest::newRow("one digit after many zeros, tiny exponent")
                << QByteArray(R"({"x": 0.0000000000000000000000000000001e-320})") << number;
        QTest::newRow("18 significant digits") << QByteArray(R"({"x": 0.123456789012345678})") << number;
        QTest::newRow("integer past 64 bits, many digits") << QByteArray(R"({"x": 123456789012345678901})") << number;
        QTest::newRow("exponent past every power of ten") << QByteArray(R"({"x": 1e400})") << number;
        QTest::newRow("zero with a far exponent") << QByteArray(R"({"x": 0.0e-300})") << number;
        QTest::newRow("zero with many places") << QByteArray(R"({"x": 0.0000000000000000000000000})") << number;
        QTest::newRow("NaN") << QByteArray(R"({"x": NaN})") << QStringLiteral("NaN or Infinity");
        QTest::newRow("Infinity") << QByteArray(R"({"x": [Infinity]})") << QStringLiteral("NaN or Infinity");
        QTest::newRow("minus Infinity") << QByteArray(R"({"x": -Infinity})") << QStringLiteral("NaN or Infinity");
        QTest::newRow("one level too deep") << nested(kMaxDocumentDepth + 1) << QStringLiteral("Nested deeper than 64 levels");
        QTest::newRow("a million levels") << nested(1'000'000) << QStringLiteral("Nested deeper than 64 levels");
        QTest::newRow("back-reference") << QByteArray(R"({"ptr_wrapper": {"id": 1}})") << backReference + QStringLiteral(" 1");
        QTest::newRow("back-reference, highest") << QByteArray(R"({"ptr_wrapper": {"id": 2147483647}})") << backReference;
        QTest::newRow("back-reference after a new object's id")
                << QByteArray(R"({"ptr_wrapper": {"id": 2147483650, "id": 3, "data": {}}})") << backReference + QStringLiteral(" 3");
        QTest::newRow("escaped member name") << QByteArray(R"({"ptr\u005fwrapper": {"\u0069d": 2}})") << backReference;
        // The archive compares names up to their first NUL.
        QTest::newRow("name with a NUL") << QByteArray(R"({"ptr_wrapper\u0000x": {"id\u0000": 2}})") << backReference;
        QTest::newRow("deep inside") << QByteArray(R"({"data": {"properties": [{"ptr_wrapper": {"id": 2147483649, "data": {"subs": [{"key": "K", "value": {"polymorphic_id": 1073741824, "ptr_wrapper": {"id": 1}}}]}}}]}})")
                                     << backReference;
    }

    void refused()
    {
        QFETCH(QByteArray, document);
        QFETCH(QString, reason);
        const QString refusal = refusalOf(document);
        QVERIFY2(refusal.contains(reason), qPrintable(refusal));
        QVERIFY2(refusal.contains(QStringLiteral(" at byte ")), qPrintable(refusal));
    }

    void passed_data()
    {
        QTest::addColumn<QByteArray>("document");
        QTest::newRow("new objects and empty pointers")
                << QByteArray(R"({"ptr_wrapper": {"id": 2147483649, "data": {"ptr_wrapper": {"id": 0}}}})");
        QTest::newRow("an id outside a pointer") << QByteArray(R"({"data": {"id": 1, "x": {"id": 2}}})");
        // Not an unsigned 32-bit number: the archive refuses it itself.
        QTest::newRow("pointer id of another type") << QByteArray(R"({"ptr_wrapper": {"id": -1, "id": 1.0, "id": "1", "id": 4294967297}})");
        QTest::newRow("pointer as an array") << QByteArray(R"({"ptr_wrapper": [{"id": 1}]})");
        QTest::newRow("deepest allowed") << nested(kMaxDocumentDepth);
        QTest::newRow("64-bit integers") << QByteArray(R"([18446744073709551615, -9223372036854775808, 12345678901234567890])");
        QTest::newRow("the writer's forms") << QByteArray(R"([0.0, -0.0, 1.0, 123.0, 100000000000000000000.0, 1e21, 0.000001, 1e-7, 5e-324, 2.2250738585072014e-308, 1.7976931348623157e308, 4.9406564584124654e-324])");
        QTest::newRow("names and strings with escapes") << QByteArray("{\"a\\\"b\\\\c\\/\\b\\f\\n\\r\\t\\u00e9\\ud83d\\ude00\": \"x\"}");
        // Left to the archive, which refuses them with its own messages.
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF{}");
        QTest::newRow("trailing comma") << QByteArray(R"({"a": [1,]})");
        QTest::newRow("text after the root") << QByteArray("{} x");
        QTest::newRow("cut short") << QByteArray(R"({"data": {"x": [1, 2)");
        QTest::newRow("NaN after the error") << QByteArray(R"({"a": 1 "b": NaN})");
    }

    void passed()
    {
        QFETCH(QByteArray, document);
        QCOMPARE(refusalOf(document), QString());
    }

    // Every number the writer writes reads back through the check.
    void writtenNumbersPass()
    {
        QList<double> values {std::numeric_limits<double>::min(), std::numeric_limits<double>::max(),
                              std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::epsilon(),
                              -std::numeric_limits<double>::max(), 0.1, 1.0 / 3.0, 1e21, 1e22, 123456789.0};
        QRandomGenerator random(37);
        while (values.size() < 20000) {
            double value = 0;
            const quint64 bits = random.generate64();
            std::memcpy(&value, &bits, sizeof value);
            if (std::isfinite(value))
                values.append(value);
        }
        for (double value : values) {
            const QByteArray document = written(value);
            QVERIFY2(refusalOf(document).isEmpty(), document.constData());
        }
    }

    // Through the reader: refused before the archive sees it, with the reason
    // in the line that names what failed.
    void readerRefusesWithTheReason()
    {
        const auto provider = ProfileFakes::makeProvider();
        const ProfileIo io(provider, nullptr, nullptr);
        QFile file(QStringLiteral(GOLDEN_DIR "/fakes.tvprofile"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray document = file.readAll().replace("\"level\": 7", "\"level\": NaN");
        const ProfilePtr profile = io.createProfile();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Failed to load profile: NaN or Infinity at byte \\d+$")));
        QVERIFY(!io.loadProfileFromBuffer(*profile, document));
        QCOMPARE(profile->name(), QString());
    }
};

QTEST_GUILESS_MAIN(TestProfileDocumentCheck)
#include "tst_profiledocumentcheck.moc"
