// Whole-list reads of the binding table, the macro ids and a macro's steps
// against a scripted device that answers page by page: the pages asked for
// and how a read ends, the paging errors included.

#include "MacrosTestSupport.h"

using namespace MacrosTest;
using namespace Tandem;

namespace {

enum ListKind { BindingTable, MacroIds, MacroSteps };

constexpr TD_Macros_MacroId StepsOf = 0x0105;

// A binding record of key n with the Disable action.
QByteArray bindings(int count, std::initializer_list<int> keys)
{
    QByteArray page;
    page.append(char(count & 0xFF)).append(char(count >> 8));
    for (int key : keys)
        page.append(char(key)).append('\0').append('\0');
    return page;
}

QByteArray ids(int count, std::initializer_list<int> macroIds)
{
    QByteArray page;
    page.append(char(count & 0xFF)).append(char(count >> 8));
    for (int id : macroIds)
        page.append(char(id)).append('\0');
    return page;
}

// Standard key press n with a delay of 100 ms.
QByteArray steps(int count, std::initializer_list<int> keys)
{
    QByteArray page;
    page.append(char(count & 0xFF)).append(char(count >> 8));
    for (int key : keys)
        page.append('\x02').append(char(key)).append('\x64').append('\0');
    return page;
}

// "n items" on success, else the failure text.
QString readAll(MacrosBench &bench, ListKind kind)
{
    switch (kind) {
    case BindingTable: {
        auto read = bench.bindings()->getAllBindings();
        const QString failure = finish(read);
        return failure.isEmpty() ? QStringLiteral("%1 items").arg(read.result().size()) : failure;
    }
    case MacroIds: {
        auto read = bench.macros()->getAllMacros();
        const QString failure = finish(read);
        return failure.isEmpty() ? QStringLiteral("%1 items").arg(read.result().size()) : failure;
    }
    case MacroSteps: {
        auto read = bench.macros()->getAllMacroEvents(StepsOf);
        const QString failure = finish(read);
        return failure.isEmpty() ? QStringLiteral("%1 items").arg(read.result().size()) : failure;
    }
    }
    return {};
}

} // namespace

Q_DECLARE_METATYPE(ListKind)

class TestPagedLists : public QObject
{
    Q_OBJECT
private slots:
    void wholeListReads_data()
    {
        QTest::addColumn<ListKind>("kind");
        QTest::addColumn<QByteArrayList>("pages");     // answers in turn
        QTest::addColumn<int>("failingPage");          // answered with InvalidParameter, -1 for none
        QTest::addColumn<QList<int>>("offsets");       // the offsets asked for, in order
        QTest::addColumn<QString>("result");

        // The binding table.
        QTest::newRow("bindings: none") << BindingTable << QByteArrayList{bindings(0, {})} << -1 << QList<int>{0} << "0 items";
        QTest::newRow("bindings: 5 as 3 + 2")
            << BindingTable << QByteArrayList{bindings(5, {1, 2, 3}), bindings(5, {4, 5})} << -1 << QList<int>{0, 3}
            << "5 items";
        QTest::newRow("bindings: filled by the first page")
            << BindingTable << QByteArrayList{bindings(2, {1, 2})} << -1 << QList<int>{0} << "2 items";
        QTest::newRow("bindings: count 0 with records")
            << BindingTable << QByteArrayList{bindings(0, {1, 2})} << -1 << QList<int>{0}
            << "TooManyItems{expected:0,actual:2}";
        QTest::newRow("bindings: announced, never delivered")
            << BindingTable << QByteArrayList{bindings(5, {}), bindings(5, {})} << -1 << QList<int>{0, 0}
            << "ListCorrupted{expectedSize:5,actualSize:0}";
        QTest::newRow("bindings: an empty page midway")
            << BindingTable << QByteArrayList{bindings(5, {1, 2}), bindings(5, {})} << -1 << QList<int>{0, 2}
            << "ListCorrupted{expectedSize:5,actualSize:2}";
        QTest::newRow("bindings: count changes from 5 to 6")
            << BindingTable << QByteArrayList{bindings(5, {1, 2, 3}), bindings(6, {4, 5})} << -1 << QList<int>{0, 3}
            << "UnexpectedItemCount{expected:5,actual:6}";
        QTest::newRow("bindings: 3 as 2 + 2")
            << BindingTable << QByteArrayList{bindings(3, {1, 2}), bindings(3, {3, 4})} << -1 << QList<int>{0, 2}
            << "TooManyItems{expected:3,actual:4}";
        QTest::newRow("bindings: a record cut short")
            << BindingTable << QByteArrayList{bindings(3, {1}) + '\x07'} << -1 << QList<int>{0} << "InvalidPacketSize{}";
        QTest::newRow("bindings: the second page refused")
            << BindingTable << QByteArrayList{bindings(3, {1}), QByteArray(), bindings(3, {3})} << 1 << QList<int>{0, 1}
            << "InvalidStatusException{InvalidParameter}";

        // The macro ids.
        QTest::newRow("macros: none") << MacroIds << QByteArrayList{ids(0, {})} << -1 << QList<int>{0} << "0 items";
        QTest::newRow("macros: seven at once")
            << MacroIds << QByteArrayList{ids(7, {1, 2, 3, 4, 5, 6, 7})} << -1 << QList<int>{0} << "7 items";
        QTest::newRow("macros: 4 as 1 + 3")
            << MacroIds << QByteArrayList{ids(4, {9}), ids(4, {8, 7, 6})} << -1 << QList<int>{0, 1} << "4 items";
        QTest::newRow("macros: announced, never delivered")
            << MacroIds << QByteArrayList{ids(5, {}), ids(5, {})} << -1 << QList<int>{0, 0}
            << "ListCorrupted{expectedSize:5,actualSize:0}";
        QTest::newRow("macros: 3 announced, 4 sent")
            << MacroIds << QByteArrayList{ids(3, {1, 2, 3, 4})} << -1 << QList<int>{0} << "TooManyItems{expected:3,actual:4}";
        QTest::newRow("macros: count changes from 10 to 9")
            << MacroIds << QByteArrayList{ids(10, {1, 2}), ids(9, {3})} << -1 << QList<int>{0, 2}
            << "UnexpectedItemCount{expected:10,actual:9}";
        QTest::newRow("macros: a stray byte")
            << MacroIds << QByteArrayList{ids(3, {1}) + '\x02'} << -1 << QList<int>{0} << "InvalidPacketSize{}";

        // One macro's steps.
        QTest::newRow("steps: 3 as 2 + 1")
            << MacroSteps << QByteArrayList{steps(3, {4, 5}), steps(3, {6})} << -1 << QList<int>{0, 2} << "3 items";
        QTest::newRow("steps: count changes")
            << MacroSteps << QByteArrayList{steps(3, {4, 5}), steps(4, {6})} << -1 << QList<int>{0, 2}
            << "UnexpectedItemCount{expected:3,actual:4}";
        QTest::newRow("steps: an empty page midway")
            << MacroSteps << QByteArrayList{steps(3, {4}), steps(3, {})} << -1 << QList<int>{0, 1}
            << "ListCorrupted{expectedSize:3,actualSize:1}";
        QTest::newRow("steps: too many")
            << MacroSteps << QByteArrayList{steps(2, {4}), steps(2, {5, 6})} << -1 << QList<int>{0, 1}
            << "TooManyItems{expected:2,actual:3}";
        QTest::newRow("steps: unknown type in the second page")
            << MacroSteps << QByteArrayList{steps(3, {4}), steps(3, {5}) + QByteArray::fromHex("2A016400")} << -1
            << QList<int>{0, 1} << "ParsingFailed{Invalid macro event type 42}";
    }

    void wholeListReads()
    {
        QFETCH(ListKind, kind);
        QFETCH(QByteArrayList, pages);
        QFETCH(int, failingPage);
        QFETCH(QList<int>, offsets);
        QFETCH(QString, result);

        MacrosBench bench;
        bench.answer([pages, failingPage](const Request &, int index) {
            if (index == failingPage)
                return Reply{TD_Status_InvalidParameter, {}};
            return Reply{TD_Status_Success, pages.value(index)};
        });
        QCOMPARE(readAll(bench, kind), result);
        bench.settle(); // nothing more is asked for after the end

        QList<int> asked;
        for (const Request &request : bench.requests()) {
            const QByteArray &p = request.params;
            if (kind == MacroSteps) {
                QCOMPARE(request.commandId, TD_CommandId(5));
                QCOMPARE(p.left(2), QByteArray::fromHex("0501")); // every page of the same macro
                asked.append(quint8(p.at(2)) | (quint8(p.at(3)) << 8));
            } else {
                QCOMPARE(request.commandId, TD_CommandId(1));
                asked.append(quint8(p.at(0)) | (quint8(p.at(1)) << 8));
            }
        }
        QCOMPARE(asked, offsets);
    }

    void readKeepsDeviceOrder()
    {
        MacrosBench bench;
        bench.answerInTurn({ids(5, {9, 3}), ids(5, {7, 1}), ids(5, {5})});
        auto read = bench.macros()->getAllMacros();
        QCOMPARE(finish(read), QString());
        QCOMPARE(read.result(), QList<TD_Macros_MacroId>({9, 3, 7, 1, 5}));
    }
};

QTEST_MAIN(TestPagedLists)
#include "tst_pagedlists.moc"
