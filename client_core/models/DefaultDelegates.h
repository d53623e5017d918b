#pragma once

#include "porvane_client_core_export.h"

#include "models/EntityTableColumn.h"

namespace sarvik::client {

// Columns that any entity table may use.
class PORVANE_CLIENT_CORE_EXPORT DefaultDelegates
{
public:
    DefaultDelegates() = delete;

    // Nothing for every row and role.
    static QVariant Empty(const AbstractEntityModel::InnerStructure& row, int role);
    // An empty column that holds a row's operation buttons.
    static EntityTableColumn getOperationHolderColumn(const QString& header);
};

} // namespace sarvik::client
