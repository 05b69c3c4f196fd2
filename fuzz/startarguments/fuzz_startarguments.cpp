// Feeds arbitrary bytes to the start's check of its arguments, as the words
// of a command line (between the input's NULs, after the program's name).
// Whatever the input: taking Qt's options out keeps the program's name and
// the other words in their order, and leaves nothing to take out once more;
// each unknown option is one of the words, and stops the start; a start that
// is taken asks only for models that are emulated, and is minimized only
// where "--minimize" was given. A crash, a sanitizer finding or anything
// else is a finding.

#include "fuzz/common/FuzzInput.h"
#include "fuzz/common/QuietMessages.h"

#include "app/StartArguments.h"
#include "devices/emulated/EmulatedProtocolEnumerator.h"

#include <QByteArray>

#include <cstdint>

namespace {

// `part` holds words of `all` only, in their order.
bool isSubsequence(const QStringList &part, const QStringList &all)
{
    qsizetype at = 0;
    for (const QString &word : part) {
        while (at < all.size() && all.at(at) != word)
            ++at;
        if (at == all.size())
            return false;
        ++at;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::installQuietHandlerOnce();
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // As the program reads its arguments.
    QStringList arguments{QStringLiteral("/usr/bin/Tavrin")};
    if (!bytes.isEmpty()) {
        for (const QByteArray &word : bytes.split('\0'))
            arguments.append(QString::fromLocal8Bit(word));
    }

    const QStringList kept = App::withoutQtOptions(arguments);
    Fuzz::check(!kept.isEmpty() && kept.first() == arguments.first());
    Fuzz::check(isSubsequence(kept, arguments));
    Fuzz::check(App::withoutQtOptions(kept) == kept);

    const QStringList unknown = App::unknownOptions(kept);
    for (const QString &word : unknown)
        Fuzz::check(word.size() > 1 && word.startsWith(u'-') && kept.contains(word));

    const App::StartArguments judged = App::judgeArguments(kept);
    Fuzz::check(unknown.isEmpty() || !judged.refusal.isEmpty());
    if (!judged.refusal.isEmpty())
        return 0;
    const QStringList models = EmulatedProtocolEnumerator::setupNames();
    for (const QString &model : judged.emulated)
        Fuzz::check(models.contains(model));
    Fuzz::check(!judged.minimize || kept.contains(QStringLiteral("--minimize")));
    return 0;
}
