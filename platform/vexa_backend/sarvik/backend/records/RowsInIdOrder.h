#pragma once

#include <QHash>
#include <QList>

namespace sarvik::backend {

// A page's rows in the order its first statement found their ids; a row
// removed before the second statement read it is left out.
template <typename Ids, typename Row>
QList<Row> rowsInIdOrder(const Ids& ids, const QHash<int, Row>& byId)
{
    QList<Row> rows;
    rows.reserve(int(ids.size()));
    for (const int id : ids) {
        const auto found = byId.constFind(id);
        if (found != byId.constEnd())
            rows << *found;
    }
    return rows;
}

} // namespace sarvik::backend
