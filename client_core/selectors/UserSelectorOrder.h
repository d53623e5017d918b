#pragma once

#include "porvane_client_core_export.h"

#include "models/EntityModelItem.h"

namespace sarvik::client {

class PORVANE_CLIENT_CORE_EXPORT UserSelectorOrder
{
public:
    UserSelectorOrder() = delete;

    // For user selectors: departments first by name, then current users,
    // then deleted users, each by display name; no opinion on aux rows.
    static core::EntityModelItem::Orderer userSelectorCustomOrderer();
};

} // namespace sarvik::client
