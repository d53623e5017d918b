#pragma once

#include "porvane_client_core_export.h"

#include <QList>

#include <optional>

class QAbstractItemView;

namespace sarvik::client::core {

// The selected rows of a view of entities, by their entities' ids (EntityIdRole), kept across a reload of its
// model.
class PORVANE_CLIENT_CORE_EXPORT RowSelection
{
public:
    RowSelection() = default;
    // What the view has selected now, and its current row.
    explicit RowSelection(const QAbstractItemView* view);

    // Selects the rows of those entities still there, on every level of the model, and makes the current one
    // current again; with none of them left the view's own selection stays.
    void restore(QAbstractItemView* view) const;

private:
    QList<int> ids;
    std::optional<int> currentId;
};

} // namespace sarvik::client::core
