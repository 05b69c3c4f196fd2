// The catalogues against the program's sources: lupdate extracts every text
// of the C++ and QML into copies of them, and the test fails on a text the
// catalogues lack, or one that German or French leave untranslated. And the
// catalogues against themselves: a text that several screens show names one
// act, in one word of each language.

#include "translations/CatalogueFile.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

using CatalogueFile::Message;
using CatalogueFile::readCatalogue;

QString keyOf(const Message &message)
{
    return message.context + QLatin1Char('\x1f') + message.source + QLatin1Char('\x1f') + message.comment;
}

// Left in English in every catalogue.
bool staysEnglish(const Message &message)
{
    return message.context == QLatin1String("Ui::NamesProvider") && message.source == QLatin1String("Air cooler");
}

QString describe(const Message &message)
{
    return QStringLiteral("%1: \"%2\"").arg(message.context, message.source);
}

// The English texts that name a different thing on each of their screens.
bool namesSeveralActs(const QString &source)
{
    static const QStringList texts{
        // A kind of lighting or delay, and the user's own numpad pictures.
        QStringLiteral("Custom"),
        // The software panel's title and the notification.
        QStringLiteral("Software Updates Available"),
        // The mouse's buttons, and what a key binding does.
        QStringLiteral("Scroll Left"),
        QStringLiteral("Scroll Right"),
        // The program's settings, and the desktop's.
        QStringLiteral("Go to Settings"),
    };
    return texts.contains(source);
}

// The English of one act that reads otherwise on another screen.
QString actOf(const Message &message)
{
    if (message.context == QLatin1String("LightingEffectHelpers") && message.source == QLatin1String("Color wave"))
        return QStringLiteral("Color Wave");
    return message.source;
}

} // namespace

class TestCatalogues : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyTextIsInTheCatalogues_data();
    void everyTextIsInTheCatalogues();
    void oneActOneWord_data();
    void oneActOneWord();

private:
    QTemporaryDir m_extracted;
};

void TestCatalogues::initTestCase()
{
    QVERIFY(m_extracted.isValid());
    QStringList targets;
    for (const char *language : {"de", "en", "fr"}) {
        const QString name = QStringLiteral("Dunmore_%1.ts").arg(QLatin1String(language));
        const QString copy = m_extracted.filePath(name);
        QVERIFY(QFile::copy(QDir(QStringLiteral(TAVRIN_CATALOGUES_DIR)).filePath(name), copy));
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        targets.append(copy);
    }
    QStringList arguments = QStringLiteral(TAVRIN_LUPDATE_OPTIONS).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    arguments << QStringLiteral("@" TAVRIN_LUPDATE_LIST) << QStringLiteral("-ts") << targets;
    QProcess lupdate;
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    lupdate.start(QStringLiteral(TAVRIN_LUPDATE), arguments);
    QVERIFY(lupdate.waitForFinished(120000));
    const QString output = QString::fromUtf8(lupdate.readAll());
    QVERIFY2(lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0, qPrintable(output));
}

void TestCatalogues::everyTextIsInTheCatalogues_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("translated");
    QTest::newRow("de") << "de" << true;
    QTest::newRow("en") << "en" << false;
    QTest::newRow("fr") << "fr" << true;
}

void TestCatalogues::everyTextIsInTheCatalogues()
{
    QFETCH(QString, language);
    QFETCH(bool, translated);
    const QString name = QStringLiteral("Dunmore_%1.ts").arg(language);
    QString error;
    const QList<Message> committed = readCatalogue(QDir(QStringLiteral(TAVRIN_CATALOGUES_DIR)).filePath(name), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QList<Message> extracted = readCatalogue(m_extracted.filePath(name), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(!extracted.isEmpty());

    QSet<QString> known;
    for (const Message &message : committed)
        known.insert(keyOf(message));
    QStringList unextracted;
    QStringList untranslated;
    for (const Message &message : extracted) {
        // What the sources no longer hold lupdate drops; what they hold is
        // current.
        if (!known.contains(keyOf(message)))
            unextracted.append(describe(message));
        else if (translated && !staysEnglish(message) && (message.type == QLatin1String("unfinished") || message.translation.isEmpty()))
            untranslated.append(describe(message));
    }
    QVERIFY2(unextracted.isEmpty(),
             qPrintable(QStringLiteral("Texts missing from %1 (build the target update_translations):\n  %2")
                            .arg(name, unextracted.join(QStringLiteral("\n  ")))));
    QVERIFY2(untranslated.isEmpty(), qPrintable(QStringLiteral("Untranslated in %1:\n  %2")
                                                    .arg(name, untranslated.join(QStringLiteral("\n  ")))));
}

void TestCatalogues::oneActOneWord_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("de") << "de";
    QTest::newRow("fr") << "fr";
}

void TestCatalogues::oneActOneWord()
{
    QFETCH(QString, language);
    const QString name = QStringLiteral("Dunmore_%1.ts").arg(language);
    QString error;
    const QList<Message> messages = readCatalogue(QDir(QStringLiteral(TAVRIN_CATALOGUES_DIR)).filePath(name), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QHash<QString, QList<Message>> byAct;
    for (const Message &message : messages) {
        if (!namesSeveralActs(message.source))
            byAct[actOf(message)].append(message);
    }
    QStringList twoWords;
    for (const QList<Message> &same : std::as_const(byAct)) {
        for (const Message &other : same) {
            if (other.translation != same.first().translation) {
                twoWords.append(QStringLiteral("\"%1\": %2 \"%3\", %4 \"%5\"")
                                    .arg(actOf(other), same.first().context, same.first().translation, other.context,
                                         other.translation));
            }
        }
    }
    twoWords.sort();
    QVERIFY2(twoWords.isEmpty(), qPrintable(QStringLiteral("One act, two words in %1:\n  %2")
                                                .arg(name, twoWords.join(QStringLiteral("\n  ")))));
}

QTEST_GUILESS_MAIN(TestCatalogues)
#include "tst_catalogues.moc"
