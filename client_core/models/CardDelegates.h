#pragma once

#include "porvane_client_core_export.h"

#include "models/EntityTableColumn.h"

namespace sarvik::client {

// Ready-made columns of a person's cards and fingerprint templates. Every
// column answers the display role only.
class PORVANE_CLIENT_CORE_EXPORT CardDelegates
{
public:
    CardDelegates() = delete;

    static const EntityTableColumn cardNumber;
    static const EntityTableColumn type;
    static const EntityTableColumn function;
    static const EntityTableColumn validTo;
    static const EntityTableColumn status;

    using Row = AbstractEntityModel::InnerStructure;

    // Reads the card display settings and the operator's privileges from the
    // session on every call.
    static QVariant CardNumberColumnDelegate(const Row& row, int role);
    static QVariant TypeColumnDelegate(const Row& row, int role);
    static QVariant FunctionColumnDelegate(const Row& row, int role);
    static QVariant ValidityColumnDelegate(const Row& row, int role);
    static QVariant StatusColumnDelegate(const Row& row, int role);
};

} // namespace sarvik::client
