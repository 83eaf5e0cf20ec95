#pragma once
#include <QList>
#include <QSet>

#include <type_traits>
#include <utility>

// How a paged list takes in its next page: a row whose key the list already holds (or one of
// the page's earlier rows) is left out, because pages shift when rows are added or removed
// between two requests. Rows without a key (a default one, such as id 0) are always taken.
// Linear in the list and the page, so a page of tens of thousands of rows goes in at once.
//
//   PageMerge::append(orders, std::move(page), [](const OrderInfo &o) { return o.orderID; });
namespace PageMerge {

template <class T, class KeyOf>
void append(QList<T> &list, QList<T> page, KeyOf keyOf)
{
    using Key = std::decay_t<std::invoke_result_t<KeyOf, const T &>>;
    QSet<Key> seen;
    seen.reserve(list.size() + page.size());
    for (const T &row : std::as_const(list))
        seen.insert(keyOf(row));
    list.reserve(list.size() + page.size());
    for (T &row : page) {
        const Key key = keyOf(std::as_const(row));
        if (key == Key{}) {
            list.append(std::move(row));
            continue;
        }
        if (seen.contains(key))
            continue;
        seen.insert(key);
        list.append(std::move(row));
    }
}

}
