#pragma once

#include "porvane_client_core_export.h"

#include "models/EntityTableColumn.h"

#include <memory>

namespace sarvik::client {

namespace core {
class IAuthContext;
class ISettingsCache;
} // namespace core

// Ready-made columns of a person's cards and fingerprint templates. Every
// column answers the display role only.
class PORVANE_CLIENT_CORE_EXPORT CardDelegates
{
public:
    CardDelegates() = delete;

    // Formatted by the card display settings; hidden from operators who may
    // not see card numbers.
    static EntityTableColumn cardNumber(std::shared_ptr<core::ISettingsCache> settings,
                                        std::shared_ptr<core::IAuthContext> auth);
    static const EntityTableColumn type;
    static const EntityTableColumn function;
    static const EntityTableColumn validTo;
    static const EntityTableColumn status;

    using Row = AbstractEntityModel::InnerStructure;

    static QVariant TypeColumnDelegate(const Row& row, int role);
    static QVariant FunctionColumnDelegate(const Row& row, int role);
    static QVariant ValidityColumnDelegate(const Row& row, int role);
    static QVariant StatusColumnDelegate(const Row& row, int role);
};

} // namespace sarvik::client
