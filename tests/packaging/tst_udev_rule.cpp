// The shipped udev rule, matched the way udev does against fake sysfs
// devices. Runs under umockdev-wrapper (see CMakeLists.txt).

#include "hid/SysfsHidraw.h"

#include "hid/HidTestBed.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtTest>

#include <fnmatch.h>

namespace {

struct Key
{
    QString name;
    QString attribute; // the part in braces
    QString op;
    QString value;
};

using Rule = QList<Key>;

QList<Rule> parseRules(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = file.errorString();
        return {};
    }
    static const QRegularExpression keyPattern(
        QStringLiteral("^\\s*([A-Z_]+)(?:\\{([^}]*)\\})?\\s*(==|!=|\\+=|-=|:=|=)\\s*\"([^\"]*)\"\\s*(?:,|$)"));
    QList<Rule> rules;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (line.trimmed().isEmpty() || line.trimmed().startsWith(QLatin1Char('#')))
            continue;
        Rule rule;
        QString rest = line;
        while (!rest.trimmed().isEmpty()) {
            const QRegularExpressionMatch match = keyPattern.match(rest);
            if (!match.hasMatch()) {
                *error = QStringLiteral("cannot parse: ") + rest;
                return {};
            }
            rule.append({match.captured(1), match.captured(2), match.captured(3), match.captured(4)});
            rest = rest.mid(match.capturedEnd());
        }
        rules.append(rule);
    }
    return rules;
}

// udev's patterns: shell globs, alternatives separated by '|'.
bool globMatches(const QString &pattern, const QString &value)
{
    const QStringList alternatives = pattern.split(QLatin1Char('|'));
    for (const QString &alternative : alternatives) {
        if (::fnmatch(alternative.toUtf8().constData(), value.toUtf8().constData(), 0) == 0)
            return true;
    }
    return false;
}

std::optional<QString> readValue(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromUtf8(file.readAll()).trimmed();
}

QString subsystemOf(const QString &sysDir)
{
    const std::optional<QString> uevent = readValue(sysDir + QStringLiteral("/uevent"));
    const QStringList lines = uevent.value_or(QString()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1String("SUBSYSTEM=")))
            return line.mid(10);
    }
    return {};
}

// The device and its parents up to /sys/devices.
QStringList deviceAndParents(const QString &sysDir)
{
    QStringList result;
    for (QString dir = sysDir; dir.startsWith(QLatin1String("/sys/devices/")); dir = QFileInfo(dir).path())
        result.append(dir);
    return result;
}

// Whether every match key of the rule holds for the device; an unknown
// key fails the test rather than being skipped.
bool matches(const Rule &rule, const QString &sysDir)
{
    for (const Key &key : rule) {
        if (key.op != QLatin1String("==") && key.op != QLatin1String("!="))
            continue;
        bool holds = false;
        if (key.name == QLatin1String("SUBSYSTEM")) {
            holds = globMatches(key.value, subsystemOf(sysDir));
        } else if (key.name == QLatin1String("KERNEL")) {
            holds = globMatches(key.value, QFileInfo(sysDir).fileName());
        } else if (key.name == QLatin1String("ATTR")) {
            const std::optional<QString> value = readValue(sysDir + QLatin1Char('/') + key.attribute);
            holds = value && globMatches(key.value, *value);
        } else if (key.name == QLatin1String("ATTRS") || key.name == QLatin1String("SUBSYSTEMS")) {
            const QStringList dirs = deviceAndParents(sysDir);
            holds = std::any_of(dirs.cbegin(), dirs.cend(), [&](const QString &dir) {
                if (key.name == QLatin1String("SUBSYSTEMS"))
                    return globMatches(key.value, subsystemOf(dir));
                const std::optional<QString> value = readValue(dir + QLatin1Char('/') + key.attribute);
                return value && globMatches(key.value, *value);
            });
        } else {
            qWarning() << "no matcher for the udev key" << key.name;
            return false;
        }
        if (holds == (key.op == QLatin1String("!=")))
            return false;
    }
    return true;
}

// The tags that the matching rules add to the device.
QStringList tagsFor(const QList<Rule> &rules, const QString &sysDir)
{
    QStringList tags;
    for (const Rule &rule : rules) {
        if (!matches(rule, sysDir))
            continue;
        for (const Key &key : rule) {
            if (key.name == QLatin1String("TAG") && key.op == QLatin1String("+="))
                tags.append(key.value);
        }
    }
    return tags;
}

} // namespace

class TestUdevRule : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(HidTestBed::preloaded(), "run this test under umockdev-wrapper");
        // systemd's 73-seat-late.rules turns the tag into access for the
        // seat's user; a tag added after it has no effect.
        QVERIFY(QFileInfo(QStringLiteral(TAVRIN_UDEV_RULE)).fileName() < QStringLiteral("73-seat-late.rules"));
    }

    void seatUserGetsTheMakersHidrawNodes_data()
    {
        QTest::addColumn<quint16>("vendorId");
        QTest::addColumn<bool>("usbDevice"); // the USB device itself rather than its hidraw node
        QTest::addColumn<QStringList>("tags");
        QTest::newRow("maker's hidraw node") << quint16(0x1F6B) << false << QStringList{QStringLiteral("uaccess")};
        QTest::newRow("other vendor's hidraw node") << quint16(0x1a2b) << false << QStringList{};
        QTest::newRow("maker's USB device") << quint16(0x1F6B) << true << QStringList{};
    }

    void seatUserGetsTheMakersHidrawNodes()
    {
        QFETCH(quint16, vendorId);
        QFETCH(bool, usbDevice);
        QFETCH(QStringList, tags);

        QString error;
        const QList<Rule> rules = parseRules(QStringLiteral(TAVRIN_UDEV_RULE), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(!rules.isEmpty());

        HidTestBed bed;
        HidTestBed::UsbDevice device{QStringLiteral("1-4")};
        device.vendorId = vendorId;
        const QString usb = bed.addUsbDevice(device);
        const QString node = bed.addHidInterface(usb, 0, 3, HidTestBed::vendorDescriptor(1));
        QVERIFY2(bed.error().isEmpty(), qPrintable(bed.error()));

        const QString sysDir = usbDevice ? usb : NvHid::SysfsHidraw::devicePath(node);
        QVERIFY(!sysDir.isEmpty());
        QCOMPARE(subsystemOf(sysDir), usbDevice ? QStringLiteral("usb") : QStringLiteral("hidraw"));
        QCOMPARE(tagsFor(rules, sysDir), tags);
    }
};

QTEST_GUILESS_MAIN(TestUdevRule)
#include "tst_udev_rule.moc"
