#pragma once

// Paged lists: a device hands out (and takes) long lists one page at a time,
// each page carrying the list's total count and the offset of its first item.
//
//     using FeatureList = Tandem::List<FeatureInfo, quint8, quint8>;
//     QFuture<QList<FeatureInfo>> all = Tandem::getFullList<FeatureList>(
//         [this](quint8 offset) { return getSupportedFeatures(offset); });
//
// Every step runs synchronously on the thread that finishes the previous
// page's future (for device requests the thread that handled the answer).

#include "foundation/FutureUtils.h"
#include "protocol/engine/TandemFeature.h"
#include "protocol/wire/Exceptions.h"

#include <QDebug>
#include <QFuture>
#include <QList>

#include <functional>
#include <memory>
#include <type_traits>

namespace Tandem {

template <typename T, typename CountT, typename OffsetT>
struct ListPart
{
    CountT count {};   // the whole list's total, as the device reports it
    OffsetT offset {}; // index of the page's first item
    QList<T> items;    // in payload order

    bool operator==(const ListPart &other) const = default;
};

// Names the item, count and offset types of a paged list; holds no data.
template <typename T, typename CountT, typename OffsetT>
struct List
{
    using Item = T;
    using Count = CountT;
    using Offset = OffsetT;
    using Part = ListPart<T, CountT, OffsetT>;
};

// The state of one paged transfer, shared by its steps. Steps hold it weakly;
// the transfer's final step holds the one strong reference.
template <typename RequestFunction, typename PartT>
struct RequestsConcatenator
{
    using Count = std::remove_cvref_t<decltype(PartT::count)>;
    using Offset = std::remove_cvref_t<decltype(PartT::offset)>;
    using Items = std::remove_cvref_t<decltype(PartT::items)>;

    RequestFunction request;
    Count expectedCount {};
    Offset nextOffset {};
    Items items;
};

// Reads a whole list: `pageRequest(offset)` returns the future of one page.
// A later page announcing another total fails with UnexpectedItemCount, an
// empty page while items are missing with ListCorrupted, more items than
// announced with TooManyItems; a failed page fails the whole read.
template <typename ListT, typename PageRequest>
QFuture<QList<typename ListT::Item>> getFullList(PageRequest pageRequest)
{
    using Items = QList<typename ListT::Item>;
    using Offset = typename ListT::Offset;
    using Part = typename ListT::Part;
    using State = RequestsConcatenator<std::function<QFuture<Items>(Offset)>, Part>;

    auto state = std::make_shared<State>();
    std::weak_ptr<State> weak = state;
    state->request = [weak, pageRequest](Offset offset) -> QFuture<Items> {
        QFuture<Part> page = pageRequest(offset);
        return FutureUtils::unwrap(FutureUtils::thenSync(page, [weak](const Part &part) -> QFuture<Items> {
                      const auto shared = weak.lock();
                      if (!shared)
                          return FutureUtils::makeCanceledFuture<Items>();
                      State &s = *shared;
                      const qint32 expected = qint32(s.expectedCount);
                      if (expected != 0 && qint32(part.count) != expected)
                          throw UnexpectedItemCount(expected, qint32(part.count));
                      if (part.items.isEmpty() && s.items.size() < expected)
                          throw ListCorrupted(expected, qint32(s.items.size()));
                      s.expectedCount = part.count;
                      s.items.append(part.items);
                      s.nextOffset = Offset(s.nextOffset + Offset(part.items.size()));
                      const qint32 total = qint32(s.expectedCount);
                      if (s.items.size() > total)
                          throw TooManyItems(total, qint32(s.items.size()));
                      if (s.items.size() == total)
                          return FutureUtils::makeReadyValueFuture(s.items);
                      return s.request(s.nextOffset);
                  }));
    };

    QFuture<Items> first = state->request(Offset {});
    return FutureUtils::thenSync(first, [state](const Items &items) mutable {
        state.reset();
        return items;
    });
}

// Writes a whole list in pages of at most `pageSize` items, each after the
// previous one succeeded; an empty list is written as one empty page.
// `writePage(part)` returns a completion future.
template <typename ListT, typename PageWrite>
QFuture<std::true_type> setFullList(PageWrite writePage, const QList<typename ListT::Item> &items, int pageSize)
{
    using Count = typename ListT::Count;
    using Offset = typename ListT::Offset;
    using Part = typename ListT::Part;
    using State = RequestsConcatenator<std::function<QFuture<std::true_type>()>, Part>;

    NV_ASSERT_CAT(lcFeature(), pageSize >= 1, "Invalid page size");

    auto state = std::make_shared<State>();
    state->expectedCount = Count(items.size());
    state->items = items;
    std::weak_ptr<State> weak = state;
    state->request = [weak, writePage, pageSize]() -> QFuture<std::true_type> {
        const auto shared = weak.lock();
        if (!shared)
            return FutureUtils::makeCanceledFuture<std::true_type>();
        State &s = *shared;
        Part part;
        part.count = s.expectedCount;
        part.offset = s.nextOffset;
        part.items = s.items.mid(qsizetype(s.nextOffset), pageSize);
        s.nextOffset = Offset(s.nextOffset + Offset(part.items.size()));
        const bool lastPage = part.items.isEmpty() || s.nextOffset == s.expectedCount;
        return FutureUtils::unwrap(FutureUtils::thenSync(writePage(part), [weak, lastPage](std::true_type) -> QFuture<std::true_type> {
                      const auto again = weak.lock();
                      if (!again)
                          return FutureUtils::makeCanceledFuture<std::true_type>();
                      if (lastPage)
                          return FutureUtils::makeCompletionFuture();
                      return again->request();
                  }));
    };

    QFuture<std::true_type> first = state->request();
    return FutureUtils::thenSync(first, [state](std::true_type) mutable {
        state.reset();
        return std::true_type {};
    });
}

template <typename T, typename CountT, typename OffsetT>
QDebug operator<<(QDebug debug, const ListPart<T, CountT, OffsetT> &part)
{
    debug << "ListPart{count:" << qint64(part.count) << ", offset:" << qint64(part.offset) << ";" << part.items
          << "}";
    return debug;
}

} // namespace Tandem
