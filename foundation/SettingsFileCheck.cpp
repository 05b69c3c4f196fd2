#include "foundation/SettingsFileCheck.h"

#include "foundation/Logging.h"
#include "foundation/Settings.h"
#include "foundation/SettingsFormat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <algorithm>
#include <string_view>

NV_STATIC_LOGGING_CATEGORY(lcSettingsFile, "common.settings")

namespace CommonUtils {

namespace {

// The settings library's INI reading, as far as it decides where a line and
// its value's items begin: its space and special characters, its line
// splitting (quotes span lines, a backslash escapes the next byte, ";" starts
// a comment) and its unescaping of a value into one text or a list.

bool isIniSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isIniSpecial(char c)
{
    return c == '\n' || c == '\r' || c == '"' || c == ';' || c == '=' || c == '\\';
}

struct IniLine
{
    qsizetype start = 0;
    qsizetype length = 0;
    qsizetype equals = -1;
};

// The next line from `pos` on; false at the end.
bool readIniLine(QByteArrayView data, qsizetype &pos, IniLine &line)
{
    const qsizetype size = data.size();
    bool inQuotes = false;
    line.equals = -1;
    line.start = pos;
    while (line.start < size && isIniSpace(data[line.start]))
        ++line.start;
    qsizetype i = line.start;
    bool ended = false;
    while (i < size && !ended) {
        char ch = data[i];
        while (!isIniSpecial(ch)) {
            if (++i == size) {
                ended = true;
                break;
            }
            ch = data[i];
        }
        if (ended)
            break;
        ++i;
        if (ch == '=') {
            if (!inQuotes && line.equals == -1)
                line.equals = i - 1;
        } else if (ch == '\n' || ch == '\r') {
            if (i == line.start + 1) {
                ++line.start;
            } else if (!inQuotes) {
                --i;
                ended = true;
            }
        } else if (ch == '\\') {
            if (i < size) {
                const char escaped = data[i++];
                if (i < size) {
                    const char next = data[i];
                    if ((escaped == '\n' && next == '\r') || (escaped == '\r' && next == '\n'))
                        ++i;
                }
            }
        } else if (ch == '"') {
            inQuotes = !inQuotes;
        } else { // ';'
            if (i == line.start + 1) {
                while (i < size && data[i] != '\n' && data[i] != '\r')
                    ++i;
                while (i < size && isIniSpace(data[i]))
                    ++i;
                line.start = i;
            } else if (!inQuotes) {
                --i;
                ended = true;
            }
        }
    }
    pos = i;
    line.length = i - line.start;
    return line.length > 0;
}

// A digit's value up to base 16, or -1.
int digitValue(char c)
{
    static constexpr std::string_view digits = "0123456789abcdef";
    const char lower = c >= 'A' && c <= 'F' ? char(c - 'A' + 'a') : c;
    const std::size_t found = digits.find(lower);
    return found == std::string_view::npos ? -1 : int(found);
}

// The items of a value: one text, or those of a list. Each run of plain bytes
// is decoded as UTF-8 on its own; where the library's decoder carries an
// unfinished sequence into the next run, that only puts a replacement
// character before what follows, so no item is found here that it reads
// otherwise at its start.
QStringList valueItems(QByteArrayView str)
{
    static constexpr char escapeCodes[][2] = {{'a', '\a'}, {'b', '\b'}, {'f', '\f'},  {'n', '\n'},
                                              {'r', '\r'}, {'t', '\t'}, {'v', '\v'},  {'"', '"'},
                                              {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
    enum class State { SkipSpaces, Normal, Hex, Octal, End };
    const qsizetype size = str.size();
    QStringList items;
    QString current;
    bool isList = false;
    bool inQuotes = false;
    char16_t escaped = 0;
    qsizetype i = 0;
    State state = State::SkipSpaces;
    while (state != State::End) {
        switch (state) {
        case State::SkipSpaces:
            while (i < size && (str[i] == ' ' || str[i] == '\t'))
                ++i;
            state = State::Normal;
            break;
        case State::Normal:
            state = State::End;
            while (i < size && state == State::End) {
                const char c = str[i];
                if (c == '\\') {
                    ++i;
                    if (i >= size)
                        break;
                    const char e = str[i++];
                    bool simple = false;
                    for (const auto &code : escapeCodes) {
                        if (e == code[0]) {
                            current += QLatin1Char(code[1]);
                            simple = true;
                            break;
                        }
                    }
                    if (simple)
                        continue;
                    if (e == 'x') {
                        escaped = 0;
                        if (i >= size)
                            break;
                        if (digitValue(str[i]) >= 0)
                            state = State::Hex;
                    } else if (e >= '0' && e <= '7') {
                        escaped = char16_t(e - '0');
                        state = State::Octal;
                    } else if (e == '\n' || e == '\r') {
                        if (i < size && (str[i] == '\n' || str[i] == '\r') && str[i] != e)
                            ++i;
                    }
                    // Any other escaped byte is dropped.
                } else if (c == '"') {
                    ++i;
                    inQuotes = !inQuotes;
                    if (!inQuotes)
                        state = State::SkipSpaces;
                } else if (c == ',' && !inQuotes) {
                    isList = true;
                    items.append(current);
                    current.clear();
                    ++i;
                    state = State::SkipSpaces;
                } else {
                    qsizetype j = i + 1;
                    while (j < size && str[j] != '\\' && str[j] != '"' && str[j] != ',')
                        ++j;
                    current += QString::fromUtf8(str.sliced(i, j - i));
                    i = j;
                }
            }
            break;
        case State::Hex:
        case State::Octal: {
            const int base = state == State::Hex ? 16 : 8;
            const int digit = i < size ? digitValue(str[i]) : -1;
            if (digit >= 0 && digit < base) {
                escaped = char16_t(escaped * base + digit);
                ++i;
            } else {
                current += QChar(escaped);
                state = i < size ? State::Normal : State::End;
            }
            break;
        }
        case State::End:
            break;
        }
    }
    if (!isList)
        return {current};
    items.append(current);
    return items;
}

bool isSerializedVariant(const QString &item)
{
    return item.startsWith(QLatin1String("@Variant(")) || item.startsWith(QLatin1String("@DateTime("));
}

QString logName(QByteArrayView bytes)
{
    constexpr qsizetype kMaxLogged = 120;
    const QString name = QString::fromUtf8(bytes.trimmed().first(std::min(bytes.trimmed().size(), kMaxLogged)));
    return bytes.trimmed().size() > kMaxLogged ? name + QStringLiteral("...") : name;
}

bool writeWhole(const QString &path, QByteArrayView bytes, QString *error = nullptr)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes.data(), bytes.size()) == bytes.size() && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

// The first name free for a kept original: "Tavrin.ini.refused", then
// "Tavrin.ini.refused.2" and on; an earlier refusal's original stays.
QString freeKeptPath(const QString &path)
{
    const auto taken = [](const QString &name) { return QFileInfo::exists(name) || QFileInfo(name).isSymLink(); };
    QString kept = path + QStringLiteral(".refused");
    for (int number = 2; taken(kept); ++number)
        kept = path + QStringLiteral(".refused.%1").arg(number);
    return kept;
}

struct IniScan
{
    QList<RefusedSettingsLine> refused;
    // Stopped at the first key beyond the bound.
    bool tooManyKeys = false;
};

// The refused lines of `text`; with `maxKeys` not negative, only up to the
// key past that many.
IniScan scanIniText(QByteArrayView text, qsizetype maxKeys)
{
    // The library skips a UTF-8 byte order mark.
    const qsizetype offset = text.startsWith("\xef\xbb\xbf") ? 3 : 0;
    const QByteArrayView data = text.sliced(offset);
    IniScan scan;
    QString group;
    qsizetype keys = 0;
    qsizetype pos = 0;
    IniLine line;
    while (readIniLine(data, pos, line)) {
        const QByteArrayView bytes = data.sliced(line.start, line.length);
        if (bytes.startsWith('[')) {
            const qsizetype close = bytes.indexOf(']');
            const QByteArrayView name = bytes.first(close < 0 ? bytes.size() : close).sliced(1).trimmed();
            group = name.compare("general", Qt::CaseInsensitive) == 0 ? QString() : logName(name) + QLatin1Char('/');
            continue;
        }
        if (line.equals < 0)
            continue;
        if (maxKeys >= 0 && ++keys > maxKeys) {
            scan.tooManyKeys = true;
            break;
        }
        const QByteArrayView value = data.sliced(line.equals + 1, line.start + line.length - line.equals - 1);
        const QStringList items = valueItems(value);
        if (std::any_of(items.cbegin(), items.cend(), isSerializedVariant))
            scan.refused.append({group + logName(data.sliced(line.start, line.equals - line.start)), offset + line.start,
                                 line.length});
    }
    return scan;
}

} // namespace

QList<RefusedSettingsLine> refusedSettingsLines(QByteArrayView text)
{
    return scanIniText(text, -1).refused;
}

QByteArray withoutLines(QByteArrayView text, const QList<RefusedSettingsLine> &lines)
{
    QByteArray kept;
    kept.reserve(text.size());
    qsizetype from = 0;
    for (const RefusedSettingsLine &line : lines) {
        kept.append(text.sliced(from, line.start - from));
        from = line.start + line.length;
    }
    kept.append(text.sliced(from));
    return kept;
}

ScreenedSettings screenSettingsText(const QString &path, QFileDevice &file)
{
    ScreenedSettings screened;
    QByteArray text;
    IniScan scan;
    QString tooLarge;
    // Not even read: the settings library would take it whole.
    if (file.size() > kMaxSettingsFileSize) {
        tooLarge = QStringLiteral("larger than %1 bytes").arg(kMaxSettingsFileSize);
    } else {
        text = file.readAll();
        if (file.error() != QFileDevice::NoError) {
            screened.mended = false;
            screened.error = file.errorString();
            qCWarning(lcSettingsFile).noquote() << "Cannot read the settings file" << path << "-" << screened.error;
            return screened;
        }
        scan = scanIniText(text, kMaxSettingsFileKeys);
        if (scan.tooManyKeys)
            tooLarge = QStringLiteral("more than %1 keys").arg(kMaxSettingsFileKeys);
    }
    if (!tooLarge.isEmpty()) {
        // Put aside whole, as it is: the program goes on without it.
        const QString kept = freeKeptPath(path);
        QFile moved(path);
        screened.mended = moved.rename(kept);
        screened.error = moved.errorString();
        qCWarning(lcSettingsFile).noquote()
            << QStringLiteral("Settings file %1 refused, read as empty: %2, far more than the program writes (%3)")
                   .arg(path, tooLarge,
                        screened.mended
                            ? QStringLiteral("the file as it was is kept in %1").arg(QFileInfo(kept).fileName())
                            : QStringLiteral("the file stays as it was"));
        return screened;
    }
    if (scan.refused.isEmpty()) {
        screened.text = text;
        return screened;
    }
    screened.text = withoutLines(text, scan.refused);
    const QString kept = freeKeptPath(path);
    const bool keptWritten = writeWhole(kept, text, &screened.error);
    screened.mended = keptWritten && writeWhole(path, screened.text, &screened.error);
    // Unmended, the file itself is the original: a copy beside it would
    // only pile up, one more at each reading.
    if (keptWritten && !screened.mended)
        QFile::remove(kept);
    const QString where = screened.mended
                              ? QStringLiteral("the file as it was is kept in %1").arg(QFileInfo(kept).fileName())
                              : QStringLiteral("the file stays as it was");
    for (const RefusedSettingsLine &line : std::as_const(scan.refused))
        qCWarning(lcSettingsFile).noquote()
            << QStringLiteral("Settings value \"%1\" refused, read as absent: a serialized variant, which the program "
                              "never writes (%2)")
                   .arg(line.key, where);
    return screened;
}

bool moveOntoScreenedCopy(const QString &path, const ScreenedSettings &screened)
{
    // No settings object may read the file as it is: the library would
    // decode what was refused on its first read of that group, and on every
    // write.
    bool holdsText = false;
    if (!moveSettingsOntoCopy(screened.text, holdsText))
        return false;
    qCWarning(lcSettingsFile).noquote()
        << QStringLiteral("Cannot rewrite the settings file %1 - %2: this run uses %3, and no setting changed in it "
                          "is kept")
               .arg(path, screened.error,
                    holdsText && !screened.text.isEmpty() ? QStringLiteral("a copy without the refused values")
                                                          : QStringLiteral("the default settings"));
    return true;
}

bool screenSettingsFile()
{
    redirectSettings({});
    // A killed run's private copy is left behind.
    removeEndedRunsFolders();
    const QString path = settingsFilePath();
    QFile file(path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcSettingsFile).noquote() << "Cannot read the settings file" << path << "-" << file.errorString();
        return true;
    }
    const ScreenedSettings screened = screenSettingsText(path, file);
    file.close();
    return screened.mended || !moveOntoScreenedCopy(path, screened);
}

} // namespace CommonUtils
