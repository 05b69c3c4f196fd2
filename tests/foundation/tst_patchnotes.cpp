#include "foundation/JsonErrors.h"
#include "foundation/PatchNotes.h"

#include <QJsonDocument>
#include <QTest>

using namespace CommonUtils;
using PatchNotesNs::PatchNotesType;

namespace {
PatchNotes parse(const char *json)
{
    return parsePatchNotes(QJsonDocument::fromJson(json).object());
}
} // namespace

class TestPatchNotes : public QObject
{
    Q_OBJECT
private slots:
    void emptyDocuments()
    {
        QVERIFY(parse("{}").isEmpty());
        QVERIFY(parse(R"({"notes": []})").isEmpty());
        QVERIFY(parse(R"({"notes": 5})").isEmpty());
    }

    void contents()
    {
        const PatchNotes notes = parse(R"({"notes": [
            {"noteType": "New", "content": {"en": "Text", "de": ["A", "B"], "fr": 3}},
            {"noteType": "Fixed", "content": {"en": ["old"]}},
            {"noteType": "Fixed", "content": {"en": ["new"]}},
            {"noteType": "Improved"}
        ]})");
        QCOMPARE(notes.size(), 3);
        const QHash<QString, QStringList> fresh = notes.value(PatchNotesType::New);
        QCOMPARE(fresh.value("en"), QStringList { "Text" });
        QCOMPARE(fresh.value("de"), (QStringList { "A", "B" }));
        QVERIFY(fresh.contains("fr"));
        QVERIFY(fresh.value("fr").isEmpty());
        // The later note of a kind replaces the earlier one.
        QCOMPARE(notes.value(PatchNotesType::Fixed).value("en"), QStringList { "new" });
        QVERIFY(notes.contains(PatchNotesType::Improved));
        QVERIFY(notes.value(PatchNotesType::Improved).isEmpty());
    }

    void unknownKind_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("lower case") << QByteArray(R"({"notes": [{"noteType": "new"}]})");
        QTest::newRow("missing") << QByteArray(R"({"notes": [{"content": {}}]})");
        QTest::newRow("element is string") << QByteArray(R"({"notes": ["New"]})");
        QTest::newRow("scoped name") << QByteArray(R"({"notes": [{"noteType": "PatchNotesNs::New"}]})");
    }
    void unknownKind()
    {
        QFETCH(QByteArray, json);
        try {
            (void)parse(json.constData());
            QFAIL("no exception");
        } catch (const ValueParsingError &error) {
            QCOMPARE(QByteArray(error.what()), QByteArray(R"(Cannot parse QString from "noteType" at notes)"));
        }
    }

    void registeredType()
    {
        const QMetaType type = QMetaType::fromType<PatchNotesType>();
        QCOMPARE(QByteArray(type.name()), QByteArray("CommonUtils::PatchNotesNs::PatchNotesType"));
        QCOMPARE(int(PatchNotesType::Improved), 2);
    }
};

QTEST_GUILESS_MAIN(TestPatchNotes)

#include "tst_patchnotes.moc"
