#pragma once

#include <QList>
#include <QPair>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <algorithm>
#include <functional>
#include <optional>

namespace sarvik::backend {

// Ordering and windowing of projection rows built on the server, shared by
// the list queries so that every list sorts and pages alike.
namespace projectionpaging {

template <typename T>
int compareValues(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Empty values first, texts case-insensitively, times, unsigned and other
// numbers (flags included) by value. Both keys come from one field.
inline int compareKeys(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return int(b.isNull()) - int(a.isNull());
    switch (a.userType()) {
    case QMetaType::QString:
        return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
    case QMetaType::QDateTime:
        return compareValues(a.toDateTime(), b.toDateTime());
    case QMetaType::ULongLong:
        return compareValues(a.toULongLong(), b.toULongLong());
    default:
        return compareValues(a.toLongLong(), b.toLongLong());
    }
}

// Sorts by the key (descending when asked), ties by the id, ascending.
template <typename Row>
void sortRows(QList<Row>& rows, const std::function<QVariant(const Row&)>& key, bool descending,
              const std::function<int(const Row&)>& id)
{
    std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
        const int order = key ? compareKeys(key(a), key(b)) : 0;
        if (order != 0)
            return descending ? order > 0 : order < 0;
        return id(a) < id(b);
    });
}

// The window of a (page size, zero-based page number) pair; every row
// without one. A page outside the rows is empty.
template <typename Row>
QList<Row> window(const QList<Row>& rows, const std::optional<QPair<int, int>>& page)
{
    if (!page)
        return rows;
    if (page->first <= 0 || page->second < 0)
        return {};
    const qint64 offset = qint64(page->first) * page->second;
    if (offset >= rows.size())
        return {};
    return rows.mid(int(offset), page->first);
}

// Literal, case-insensitive containment; an empty needle matches anything.
inline bool containsText(const QString& haystack, const QString& needle)
{
    return needle.isEmpty() || haystack.contains(needle, Qt::CaseInsensitive);
}

} // namespace projectionpaging

} // namespace sarvik::backend
