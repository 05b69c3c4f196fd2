#include "foundation/NameUtils.h"

#include <QTest>

using NameUtils::Flag;
using NameUtils::Flags;

namespace {
enum class Variant { Unique, Copy, Imported };

QString make(Variant variant, const QString &base, const QStringList &taken, std::optional<int> max, Flags flags)
{
    switch (variant) {
    case Variant::Unique:
        return NameUtils::makeUniqueName(base, taken, max, flags);
    case Variant::Copy:
        return NameUtils::makeCopyName(base, taken, max, flags);
    case Variant::Imported:
        break;
    }
    return NameUtils::makeImportedName(base, taken, max, flags);
}
} // namespace

Q_DECLARE_METATYPE(Variant)

class TestNameUtils : public QObject
{
    Q_OBJECT
private slots:
    // Each candidate in turn, with every earlier one taken.
    void candidates_data()
    {
        QTest::addColumn<Variant>("variant");
        QTest::addColumn<Flags>("flags");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("unique new") << Variant::Unique << Flags(Flag::New) << QStringList { "Name", "Name 2", "Name 3" };
        QTest::newRow("unique forced") << Variant::Unique << (Flag::New | Flag::ForceIndexing)
                                       << QStringList { "Name 1", "Name 2" };
        QTest::newRow("unique renamed") << Variant::Unique << Flags(Flag::Renamed)
                                        << QStringList { "Name", "Name (2)", "Name (3)" };
        QTest::newRow("unique forced brackets") << Variant::Unique << (Flag::ForceIndexing | Flag::UseRoundBrackets)
                                                << QStringList { "Name (1)", "Name (2)" };
        QTest::newRow("copy duplicated") << Variant::Copy << Flags(Flag::Duplicated)
                                         << QStringList { "Name (copy)", "Name (copy 2)", "Name (copy 3)" };
        QTest::newRow("copy none") << Variant::Copy << Flags(Flag::None) << QStringList { "Name copy", "Name copy 2" };
        QTest::newRow("copy forced") << Variant::Copy << Flags(Flag::ForceIndexing)
                                     << QStringList { "Name copy 1", "Name copy 2" };
        QTest::newRow("imported") << Variant::Imported << Flags(Flag::Imported)
                                  << QStringList { "Name (imported)", "Name (imported 2)" };
    }
    void candidates()
    {
        QFETCH(Variant, variant);
        QFETCH(Flags, flags);
        QFETCH(QStringList, expected);
        QStringList taken;
        for (const QString &name : expected) {
            QCOMPARE(make(variant, QStringLiteral("Name"), taken, std::nullopt, flags), name);
            taken.append(name);
        }
    }

    void edgeCases()
    {
        using NameUtils::makeCopyName;
        using NameUtils::makeUniqueName;
        QCOMPARE(makeCopyName("Name (copy)", {}, std::nullopt, Flag::Duplicated), QStringLiteral("Name (copy) (copy)"));
        QCOMPARE(makeUniqueName("Name (2)", { "Name (2)" }, std::nullopt, Flag::Renamed), QStringLiteral("Name (2) (2)"));
        QCOMPARE(makeUniqueName("Name", { "name" }, std::nullopt, Flag::New), QStringLiteral("Name"));
        QCOMPARE(makeUniqueName("", { "", " 2" }, std::nullopt, Flag::New), QStringLiteral(" 3"));
    }

    void maximumLength()
    {
        using NameUtils::makeCopyName;
        using NameUtils::makeUniqueName;
        const QString base = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCD"); // 30
        const QString first = makeCopyName(base, {}, 25, Flag::Duplicated);
        QCOMPARE(first, base.left(18) + " (copy)");
        QCOMPARE(first.size(), 25);
        QCOMPARE(makeCopyName(base, { first }, 25, Flag::Duplicated), base.left(16) + " (copy 2)");
        QCOMPARE(makeUniqueName(base, {}, 25, Flag::New), base.left(25));
        // A space at the cut stays.
        QCOMPARE(makeCopyName("abcdefghijklmnopq stuvwxyz", {}, 25, Flag::Duplicated),
                 QStringLiteral("abcdefghijklmnopq  (copy)"));
        // Nothing of the base left, or the base kept whole when even that fails.
        QCOMPARE(makeCopyName(base, {}, 7, Flag::Duplicated), QStringLiteral(" (copy)"));
        QCOMPARE(makeCopyName(base, {}, 6, Flag::Duplicated), base + " (copy)");
    }

    void cutKeepsSurrogatePairs()
    {
        // "ab" then three emoji (two code units each): 8 code units.
        const QString base = QStringLiteral("ab\U0001F600\U0001F601\U0001F602");
        for (int max = 1; max <= 8; ++max) {
            const QString name = NameUtils::makeUniqueName(base, {}, max, Flag::New);
            QVERIFY2(name.size() <= max, qPrintable(name));
            QVERIFY2(!name.isEmpty() ? !name.back().isHighSurrogate() : true, qPrintable(QString::number(max)));
            QCOMPARE(name, base.left(name.size()));
        }
        // Cut in the middle of the second emoji: it is dropped whole.
        QCOMPARE(NameUtils::makeUniqueName(base, {}, 5, Flag::New), QStringLiteral("ab\U0001F600"));
    }

    // A bound that falls inside a character as the user sees it keeps the
    // name up to that character's start: no accent's letter without it,
    // no half of a flag, no part of a family with its trailing joiner.
    void cutKeepsWholeCharacters_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("bound");
        QTest::addColumn<QString>("cut");
        const QString a16 = QString(16, u'a');
        const QString a22 = QString(22, u'a');
        const QString a24 = QString(24, u'a');
        const QString accented = QStringLiteral("e\u0301");
        const QString germany = QStringLiteral("\U0001F1E9\U0001F1EA");
        const QString france = QStringLiteral("\U0001F1EB\U0001F1F7");
        const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466");
        const QString thumb = QStringLiteral("\U0001F44D\U0001F3FD");
        QTest::newRow("accent past the bound") << a24 + accented << 25 << a24;
        QTest::newRow("accent within the bound") << QString(23, u'a') + accented << 25 << QString(23, u'a') + accented;
        QTest::newRow("flag across the bound") << a22 + germany << 25 << a22;
        QTest::newRow("second flag across the bound") << QString(18, u'a') + germany + france << 25
                                                      << QString(18, u'a') + germany;
        QTest::newRow("family across the bound") << a16 + family << 25 << a16;
        QTest::newRow("skin tone across the bound") << a22 + thumb << 25 << a22;
        QTest::newRow("line break kept whole") << a24 + QStringLiteral("\r\n") << 25 << a24;
        QTest::newRow("pair at a bound of 1") << QStringLiteral("\U0001F600x") << 1 << QString();
        QTest::newRow("accent at a bound of 1") << accented + u'x' << 1 << QString();
        QTest::newRow("letter at a bound of 1") << QStringLiteral("xy") << 1 << QStringLiteral("x");
        QTest::newRow("bound of 0") << QStringLiteral("xy") << 0 << QString();
        QTest::newRow("no bound") << a24 + accented << -1 << a24 + accented;
    }
    void cutKeepsWholeCharacters()
    {
        QFETCH(QString, name);
        QFETCH(int, bound);
        QFETCH(QString, cut);
        QCOMPARE(NameUtils::cutName(name, bound), cut);
    }

    // The tail's room is taken from the base at a whole character too.
    void tailRoomKeepsWholeCharacters()
    {
        const QString base = QString(17, u'a') + QStringLiteral("e\u0301bcdef");
        QCOMPARE(NameUtils::makeCopyName(base, {}, 25, Flag::Duplicated), QString(17, u'a') + QStringLiteral(" (copy)"));
        QCOMPARE(NameUtils::makeUniqueName(base, {}, 18, Flag::New), QString(17, u'a'));
    }

    // What a name keeps of a paste: no NUL, which would end it where it is
    // read back, nor any other control, no separator that would show it in
    // two lines, no embedding, override or isolate that would show its
    // letters in another order; joiners, marks and the directional marks
    // that right-to-left text needs stay.
    void controlsAreDropped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");
        const auto dropped = [](const char *tag, const QString &between) {
            QTest::newRow(tag) << QStringLiteral("ab") + between + QStringLiteral("cd") << QStringLiteral("abcd");
        };
        dropped("NUL", QString(QChar(0)));
        dropped("C0, DEL and C1", QStringLiteral("\t\n\r\x1B\x7F\u0085\u009F"));
        dropped("line separator", QStringLiteral("\u2028"));
        dropped("paragraph separator", QStringLiteral("\u2029"));
        dropped("embeddings and overrides", QStringLiteral("\u202A\u202B\u202C\u202D\u202E"));
        dropped("isolates", QStringLiteral("\u2066\u2067\u2068\u2069"));
        dropped("only controls", QStringLiteral("\u202E\u2028\u0007"));
        QTest::newRow("only controls, nothing left") << QStringLiteral("\u2029\u2067\u0000") << QString();
        const auto same = [](const char *tag, const QString &text) { QTest::newRow(tag) << text << text; };
        same("joiners and accents", QStringLiteral("\U0001F468\u200D\U0001F469 e\u0301 \u00A0x"));
        same("directional marks", QStringLiteral("\u05D0\u200Eab\u200F\u0627\u061C1"));
        same("right-to-left letters", QStringLiteral("\u05E9\u05DC\u05D5\u05DD \u0645\u0631\u062D\u0628\u0627"));
        same("neighbours of the dropped ranges", QStringLiteral("\u2027\u202F\u2065\u206A"));
    }
    void controlsAreDropped()
    {
        QFETCH(QString, text);
        QFETCH(QString, kept);
        QCOMPARE(NameUtils::withoutControls(text), kept);
    }

    // A bound counts what a name keeps: the controls it drops take none of
    // it, and the cut still ends with a whole character.
    void boundCountsWhatIsKept_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("kept");
        const QString pad = QStringLiteral("\U0001F3AE");
        QTest::newRow("controls among letters that fit") << QStringLiteral("ab\u2028cd\u202E") << 4
                                                          << QStringLiteral("ab\u2028cd\u202E");
        QTest::newRow("cut after the letters that fit") << QStringLiteral("a\u0000b\u202Ecd") << 3
                                                         << QStringLiteral("a\u0000b\u202Ec");
        QTest::newRow("never half a character") << QStringLiteral("\u2028") + pad + pad << 3
                                                << QStringLiteral("\u2028") + pad;
        QTest::newRow("no bound") << QStringLiteral("a\u2029b") << -1 << QStringLiteral("a\u2029b");
    }
    void boundCountsWhatIsKept()
    {
        QFETCH(QString, name);
        QFETCH(int, length);
        QFETCH(QString, kept);
        QCOMPARE(NameUtils::cutNameKeeping(name, length), kept);
    }

    // A name of blanks, controls and characters drawn as nothing shows
    // nothing in the lists: taken as an empty one.
    void namesThatShowNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("nothing");
        QTest::newRow("empty") << QString() << true;
        QTest::newRow("a zero-width space") << QStringLiteral("\u200B") << true;
        QTest::newRow("a word joiner and a soft hyphen") << QStringLiteral("\u2060\u00AD") << true;
        QTest::newRow("a lone LRM") << QStringLiteral("\u200E") << true;
        QTest::newRow("blanks of every width") << QStringLiteral(" \t\u00A0\u3000") << true;
        QTest::newRow("a filler and a variation selector") << QStringLiteral("\u3164\uFE0F") << true;
        QTest::newRow("controls") << QStringLiteral("\u2028\u202E\u0000") << true;
        QTest::newRow("a letter among them") << QStringLiteral("\u200Bx\u2060") << false;
        QTest::newRow("right-to-left with its mark") << QStringLiteral("\u05D0\u200E") << false;
        QTest::newRow("a lone accent") << QStringLiteral("\u0301") << true;
        QTest::newRow("an enclosing circle after a blank") << QStringLiteral(" \u20DD\u0301") << true;
        QTest::newRow("the braille blank") << QStringLiteral("\u2800") << true;
        QTest::newRow("a letter with its accent") << QStringLiteral("e\u0301") << false;
        QTest::newRow("braille dots") << QStringLiteral("\u2801") << false;
        QTest::newRow("a game pad") << QStringLiteral("\U0001F3AE") << false;
        QTest::newRow("a dot") << QStringLiteral(".") << false;
    }
    void namesThatShowNothing()
    {
        QFETCH(QString, name);
        QFETCH(bool, nothing);
        QCOMPARE(NameUtils::showsNothing(name), nothing);
    }

    // Names told apart only by what shows nothing count as one for the
    // "(2)" rule; the joiners and selectors that change what is drawn keep
    // names apart.
    void namesComparedByWhatShows_data()
    {
        QTest::addColumn<QStringList>("taken");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("given");
        const QStringList alpha{QStringLiteral("Alpha")};
        QTest::newRow("a zero-width space after") << alpha << QStringLiteral("Alpha\u200B") << "Alpha\u200B (2)";
        QTest::newRow("a zero-width space before") << alpha << QStringLiteral("\u200BAlpha") << "\u200BAlpha (2)";
        QTest::newRow("the taken one has it") << QStringList{QStringLiteral("Al\u2060pha")} << QStringLiteral("Alpha")
                                              << "Alpha (2)";
        QTest::newRow("a soft hyphen and a mark") << alpha << QStringLiteral("Al\u00ADpha\u200E")
                                                  << "Al\u00ADpha\u200E (2)";
        QTest::newRow("a joiner at the end") << alpha << QStringLiteral("Alpha\u200D") << "Alpha\u200D (2)";
        QTest::newRow("each with its own") << alpha + QStringList{QStringLiteral("Alpha\u200B (2)")}
                                           << QStringLiteral("\uFEFFAlpha") << QStringLiteral("\uFEFFAlpha (3)");
        // A family is three people joined; a heart with its selector is
        // drawn as an emoji; the non-joiner keeps Persian letters apart.
        const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F466");
        QTest::newRow("a family is not three people") << QStringList{QStringLiteral("\U0001F468\U0001F469\U0001F466")}
                                                      << family << family;
        QTest::newRow("a heart's selector") << QStringList{QStringLiteral("\u2764")} << QStringLiteral("\u2764\uFE0F")
                                            << "\u2764\uFE0F";
        QTest::newRow("a non-joiner within a word")
            << QStringList{QStringLiteral("\u0645\u06CC\u062E\u0648\u0627\u0647\u0645")}
            << QStringLiteral("\u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645")
            << "\u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645";
        const QString england = QStringLiteral("\U0001F3F4\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067\U000E007F");
        QTest::newRow("a subdivision's flag") << QStringList{QStringLiteral("\U0001F3F4")} << england << england;
        QTest::newRow("case still counts") << alpha << QStringLiteral("alpha") << "alpha";
        // Each drawn as nothing after a letter, or at the end.
        for (const auto &[tag, end] : {std::pair{"a grapheme joiner at the end", u"\u034F"},
                                       std::pair{"an emoji selector after a letter", u"\uFE0F"},
                                       std::pair{"a Mongolian selector after a letter", u"\u180B"},
                                       std::pair{"a Hangul filler at the end", u"\u3164"},
                                       std::pair{"the braille blank at the end", u"\u2800"},
                                       std::pair{"a no-break space at the end", u"\u00A0"}}) {
            const QString name = QStringLiteral("Alpha") + QString::fromUtf16(end);
            QTest::newRow(tag) << alpha << name << name + QStringLiteral(" (2)");
        }
        QTest::newRow("a no-break space between words") << QStringList{QStringLiteral("Work item")}
                                                        << QStringLiteral("Work\u00A0item") << "Work\u00A0item (2)";
        QTest::newRow("an accent typed apart") << QStringList{QStringLiteral("Caf\u00E9")}
                                               << QStringLiteral("Cafe\u0301") << "Cafe\u0301 (2)";
        QTest::newRow("the taken one's accent typed apart") << QStringList{QStringLiteral("Cafe\u0301")}
                                                            << QStringLiteral("Caf\u00E9") << "Caf\u00E9 (2)";
        // A filler between letters is a gap; an ideograph's selector picks
        // another drawing of it.
        QTest::newRow("a filler between letters") << QStringList{QStringLiteral("AlphaBeta")}
                                                  << QStringLiteral("Alpha\u3164Beta") << "Alpha\u3164Beta";
        QTest::newRow("an ideograph's selector") << QStringList{QStringLiteral("\u845B")}
                                                 << QStringLiteral("\u845B\U000E0100") << "\u845B\U000E0100";
    }
    void namesComparedByWhatShows()
    {
        QFETCH(QStringList, taken);
        QFETCH(QString, name);
        QFETCH(QString, given);
        QCOMPARE(NameUtils::makeUniqueName(name, taken, 25, Flag::UseRoundBrackets), given);
    }

    void flagsAndTranslation()
    {
        QCOMPARE(int(Flag::New | Flag::ForceIndexing), 1);
        QCOMPARE(QByteArray(QMetaType::fromType<Flag>().name()), QByteArray("NameUtils::Flag"));
        QString printed;
        QDebug(&printed) << Flag::ForceIndexing;
        QVERIFY2(printed.contains("ForceIndexing"), qPrintable(printed));
    }
};

QTEST_GUILESS_MAIN(TestNameUtils)

#include "tst_nameutils.moc"
