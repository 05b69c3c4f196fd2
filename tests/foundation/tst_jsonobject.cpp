#include "foundation/FutureUtils.h"
#include "foundation/JsonObject.h"

#include <QJsonArray>
#include <QTest>

#include <functional>

using namespace CommonUtils;

namespace {

JsonObject parse(const char *json)
{
    return JsonObject(QJsonDocument::fromJson(json));
}

// Runs `read` and returns what its JsonParsingError says ("" when nothing
// is thrown, "other" for a different exception).
QString failureOf(const std::function<void()> &read)
{
    try {
        read();
    } catch (const JsonParsingError &error) {
        return QString::fromLatin1(error.what());
    } catch (...) {
        return QStringLiteral("other");
    }
    return QString();
}

} // namespace

class TestJsonObject : public QObject
{
    Q_OBJECT
private slots:
    void scalarFailures_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("getter");
        QTest::addColumn<QString>("message");

        const QString null = QStringLiteral(R"({"x": null})");
        QTest::newRow("null bool") << null << "bool" << R"(Cannot parse bool from "" at root.x)";
        QTest::newRow("null double") << null << "double" << R"(Cannot parse double from "" at root.x)";
        QTest::newRow("null int") << null << "int" << R"(Cannot parse int from "" at root.x)";
        QTest::newRow("null string") << null << "string" << R"(Cannot parse QString from "" at root.x)";
        QTest::newRow("null object") << null << "object" << "Cannot parse object root.x";
        QTest::newRow("missing int") << "{}" << "int" << "Value root.x not found";
        QTest::newRow("missing object") << "{}" << "object" << "Cannot parse object root.x";
        QTest::newRow("missing array") << "{}" << "objects" << "Cannot parse array root.x";
        QTest::newRow("fraction") << R"({"x": 3.5})" << "int" << R"(Cannot parse int from "" at root.x)";
        QTest::newRow("above int range") << R"({"x": 2147483648})" << "int"
                                         << R"(Cannot parse int from "" at root.x)";
        QTest::newRow("number as string") << R"({"x": 5})" << "string"
                                          << R"(Cannot parse QString from "" at root.x)";
        QTest::newRow("string as bool") << R"({"x": "yes"})" << "bool" << R"(Cannot parse bool from "yes" at root.x)";
        QTest::newRow("string as int") << R"({"x": "7"})" << "int" << R"(Cannot parse int from "7" at root.x)";
        QTest::newRow("int list element") << R"({"x": [1, "a", 3]})" << "intlist"
                                          << R"(Cannot parse int from "a" at root.x[1])";
        QTest::newRow("int list fraction") << R"({"x": [1.5]})" << "intlist"
                                           << R"(Cannot parse int from "" at root.x[0])";
        QTest::newRow("int list not array") << R"({"x": 1})" << "intlist" << "Cannot parse array root.x";
        QTest::newRow("document is array") << "[1]" << "int" << "Value root.x not found";
    }
    void scalarFailures()
    {
        QFETCH(QString, json);
        QFETCH(QString, getter);
        QFETCH(QString, message);
        const JsonObject root(QJsonDocument::fromJson(json.toUtf8()));
        const QHash<QString, std::function<void()>> getters {
            { "bool", [&] { (void)root.getBool(u"x"); } },
            { "double", [&] { (void)root.getDouble(u"x"); } },
            { "int", [&] { (void)root.getInt(u"x"); } },
            { "string", [&] { (void)root.getString(u"x"); } },
            { "object", [&] { (void)root.getObject(u"x"); } },
            { "objects", [&] { (void)root.getObjects(u"x"); } },
            { "intlist", [&] { (void)root.getIntList(u"x"); } },
        };
        QCOMPARE(failureOf(getters.value(getter)), message);
    }

    void intRule_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("expected");
        QTest::newRow("half") << QByteArray(R"({"x": 0.5})") << 0;
        QTest::newRow("minus half") << QByteArray(R"({"x": -0.5})") << 0;
        QTest::newRow("min") << QByteArray(R"({"x": -2147483648})") << std::numeric_limits<int>::min();
        QTest::newRow("max") << QByteArray(R"({"x": 2147483647})") << std::numeric_limits<int>::max();
        QTest::newRow("whole double") << QByteArray(R"({"x": 12.0})") << 12;
    }
    void intRule()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, expected);
        QCOMPARE(parse(json).getInt(u"x"), expected);
    }

    void valuesAndPaths()
    {
        const JsonObject root = parse(R"({"flag": true, "ratio": 0.25, "name": "n", "ids": [1, 2, 3],
                                          "profiles": [{"deviceSettings": {}}, 5], "x": null})");
        QVERIFY(root.getBool(u"flag"));
        QCOMPARE(root.getDouble(u"ratio"), 0.25);
        QCOMPARE(root.getString(u"name"), QStringLiteral("n"));
        QCOMPARE(root.getIntList(u"ids"), (QList<int> { 1, 2, 3 }));
        QVERIFY(root.contains(u"x"));
        QVERIFY(!root.contains(u"y"));

        const QList<JsonObject> profiles = root.getObjects(u"profiles");
        QCOMPARE(profiles.size(), 2);
        QCOMPARE(profiles[0].name(), QStringLiteral("profiles[0]"));
        QCOMPARE(profiles[0].path(), QStringList { QStringLiteral("root") });
        QVERIFY(profiles[1].object().isEmpty());
        QCOMPARE(failureOf([&] { (void)profiles[0].getInt(u"version"); }),
                 QStringLiteral("Value root.profiles[0].version not found"));

        const JsonObject settings = profiles[0].getObject(u"deviceSettings");
        QCOMPARE(settings.keyPath(u"version").join('.'), QStringLiteral("root.profiles[0].deviceSettings.version"));
        QCOMPARE(settings.elementPath(u"keys", 4).join('.'), QStringLiteral("root.profiles[0].deviceSettings.keys[4]"));

        QString printed;
        QDebug(&printed) << settings;
        QCOMPARE(printed, QStringLiteral("JsonObject{root.profiles[0].deviceSettings: QJsonObject()} "));
    }

    void errorsKeepTheirClass()
    {
        // Through a future, as the readers' callers meet them.
        QFuture<int> failed = FutureUtils::makeExceptionalFuture<int>(
                ValueParsingError({ QStringLiteral("root"), QStringLiteral("x") }, QStringLiteral("int"),
                                  QStringLiteral("é✓")));
        try {
            failed.waitForFinished();
            QFAIL("no exception");
        } catch (const ValueParsingError &error) {
            QCOMPARE(error.path(), (QStringList { QStringLiteral("root"), QStringLiteral("x") }));
            // Non-Latin-1 characters become '?'.
            QCOMPARE(QByteArray(error.what()), QByteArray("Cannot parse int from \"\xE9?\" at root.x"));
            const std::unique_ptr<ValueParsingError> copy(error.clone());
            QCOMPARE(QByteArray(copy->what()), QByteArray(error.what()));
        }

        const QList<std::pair<QString, std::shared_ptr<JsonParsingError>>> family {
            { "Invalid json: garbage", std::make_shared<InvalidJson>(QStringLiteral("garbage")) },
            { "Open file a.json failed", std::make_shared<OpenFileFailed>(QStringLiteral("a.json")) },
            { "Unsupported format: xml", std::make_shared<UnsupportedFormat>(QStringLiteral("xml")) },
            { "Unsupported version: 3", std::make_shared<UnsupportedVersion>(3) },
            { "Cannot parse array a.b", std::make_shared<ArrayParsingError>(QStringList { "a", "b" }) },
        };
        for (const auto &[message, error] : family) {
            QCOMPARE(QString::fromLatin1(error->what()), message);
            const std::unique_ptr<JsonParsingError> copy(error->clone());
            QCOMPARE(typeid(*copy), typeid(*error));
            QCOMPARE(QString::fromLatin1(copy->what()), message);
        }
        QVERIFY_THROWS_EXCEPTION(UnsupportedVersion, family[3].second->raise());
    }
};

QTEST_GUILESS_MAIN(TestJsonObject)

#include "tst_jsonobject.moc"
