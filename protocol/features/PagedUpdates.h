#pragma once

// Paging of realtime colour updates (lighting and ARGB features).
//
// A list is sent as pages, one request each, strictly one after the other:
// a page holds at most MaxCommandsPerPage commands and never more bytes than
// MaxPageBytes, the parameter area of the smallest packet buffer a Tandem
// device has (a node behind a hub takes 8 × its 54-byte MTU). Counts and
// offsets are 32-bit here, so a list of any length is sent whole, in order
// and exactly once; a commit the caller puts last travels in the last page.
// A colour run too long for one page is sent as consecutive shorter runs
// (splitLongRuns), which sets the same LEDs to the same colours.

#include "protocol/engine/ListPart.h"

#include <QFuture>
#include <QList>

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <variant>

namespace Tandem::PagedUpdates {

inline constexpr int MaxCommandsPerPage = 40;
inline constexpr int MaxPageBytes = 432;

// Every `Run` alternative of the command variant (a run of `colors` from
// `firstLedId` on) that holds more than `maxColors` colours becomes
// consecutive runs of at most `maxColors`; the other commands stay as they are.
template <typename Run, typename Command>
QList<Command> splitLongRuns(const QList<Command> &commands, qsizetype maxColors)
{
    const auto tooLong = [maxColors](const Command &command) {
        const auto *run = std::get_if<Run>(&command);
        return run && run->colors.size() > maxColors;
    };
    if (std::none_of(commands.cbegin(), commands.cend(), tooLong))
        return commands;

    QList<Command> fitted;
    fitted.reserve(commands.size());
    for (const Command &command : commands) {
        if (!tooLong(command)) {
            fitted.append(command);
            continue;
        }
        const Run &run = std::get<Run>(command);
        for (qsizetype from = 0; from < run.colors.size(); from += maxColors)
            fitted.append(Run{uint16_t(run.firstLedId + from), run.colors.mid(from, maxColors)});
    }
    return fitted;
}

// Greedy cut in list order; an empty list gives one empty page. A command
// larger than a page on its own still gets a page of its own.
template <typename Command, typename EncodedSize>
QList<QList<Command>> cutPages(const QList<Command> &commands, int pageHeaderBytes, EncodedSize encodedSize)
{
    QList<QList<Command>> pages(1);
    int pageBytes = pageHeaderBytes;
    for (const Command &command : commands) {
        const int size = encodedSize(command);
        if (!pages.constLast().isEmpty()
            && (pages.constLast().size() == MaxCommandsPerPage || pageBytes + size > MaxPageBytes)) {
            pages.append(QList<Command>());
            pageBytes = pageHeaderBytes;
        }
        pages.last().append(command);
        pageBytes += size;
    }
    return pages;
}

// `sendPage(const QList<Command> &)` sends one page and returns its
// completion future. The next page goes out only after the previous one
// succeeded; the first failure or cancellation ends the chain and the
// returned future.
template <typename Command, typename SendPage>
QFuture<std::true_type> sendPages(const QList<QList<Command>> &pages, SendPage sendPage)
{
    using Pages = List<QList<Command>, quint32, quint32>;
    return setFullList<Pages>(
        [sendPage](const typename Pages::Part &part) { return sendPage(part.items.constFirst()); }, pages, 1);
}

} // namespace Tandem::PagedUpdates
