// Feeds arbitrary bytes to the single instance's readers of what another
// start writes: as a request line a later start sent, and as the record of
// the data folder's lock. Whatever the input: a line read as a request asks
// for options that, sent again as a later start sends them, read back the
// same; options of the input's (the words between its NULs) sent as a
// request are one line that reads back as them; a record names an absolute
// socket or none, one that says its instance quits names none, and a record
// written as the instance writes it gives its socket back, or says that it
// quits. A crash, a sanitizer finding or anything else read back is a
// finding.

#include "fuzz/common/FuzzInput.h"
#include "fuzz/common/QuietMessages.h"

#include "platform/LocalSingleInstance.h"

#include <QDir>
#include <QFile>

#include <cstdint>

namespace {

using Platform::LocalSingleInstance;

// What a later start sends, without its end of line; nullopt where it is not
// one line.
std::optional<QByteArray> lineSent(const QStringList &options)
{
    const QByteArray request = LocalSingleInstance::request(options);
    if (!request.endsWith('\n') || request.count('\n') != 1)
        return std::nullopt;
    return request.chopped(1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::installQuietHandlerOnce();
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    if (const std::optional<QStringList> asked = LocalSingleInstance::parseRequest(bytes)) {
        const std::optional<QByteArray> again = lineSent(*asked);
        Fuzz::check(again && LocalSingleInstance::parseRequest(*again) == asked);
    }
    QStringList options;
    for (const QByteArray &word : bytes.split('\0')) {
        if (!word.isEmpty())
            options.append(QString::fromUtf8(word));
    }
    const std::optional<QByteArray> sent = lineSent(options);
    Fuzz::check(sent && LocalSingleInstance::parseRequest(*sent) == options);

    const QString socket = LocalSingleInstance::socketOfRecord(bytes);
    Fuzz::check(socket.isEmpty() || (QDir::isAbsolutePath(socket) && bytes.count('\n') == 2 && bytes.endsWith('\n')));
    Fuzz::check(!LocalSingleInstance::recordQuits(bytes) || (socket.isEmpty() && bytes.endsWith("\nquitting\n")));
    // The record as the instance writes it: its process and the socket it
    // listens on, each on a line of its own.
    QString path = QStringLiteral("/") + QString::fromUtf8(bytes);
    path.remove(QLatin1Char('\n'));
    const QByteArray record = QByteArray::number(size) + '\n' + QFile::encodeName(path) + '\n';
    Fuzz::check(LocalSingleInstance::socketOfRecord(record) == path);
    Fuzz::check(!LocalSingleInstance::recordQuits(record));
    Fuzz::check(LocalSingleInstance::recordQuits(QByteArray::number(size + 1) + "\nquitting\n"));
    return 0;
}
