#pragma once

#include "porvane_client_core_export.h"

#include "sarvik/common/dto/CardDisplayFormat.h"

#include <QString>

#include <memory>

namespace sarvik::db {
class Card;
}

namespace sarvik::client {

namespace core {
class IAuthContext;
class ISettingsCache;
} // namespace core

// Card numbers as the operator may see them: in a display format, or hidden
// behind asterisks from operators without the card-number privilege.
class PORVANE_CLIENT_CORE_EXPORT CardHelper
{
public:
    static QString formattedFromNumber(const std::shared_ptr<core::IAuthContext>& authContext,
                                       common::CardDisplayFormat format, unsigned long long number);
    static QString formattedFromNumber(const std::shared_ptr<core::IAuthContext>& authContext,
                                       common::CardDisplayFormat format, const std::shared_ptr<db::Card>& card);
    // In the system's default display format, read from the settings on
    // every call.
    static QString defaultFormattedFromNumber(const std::shared_ptr<core::ISettingsCache>& settings,
                                              const std::shared_ptr<core::IAuthContext>& authContext,
                                              unsigned long long number);
    static QString defaultFormattedFromNumber(const std::shared_ptr<core::ISettingsCache>& settings,
                                              const std::shared_ptr<core::IAuthContext>& authContext,
                                              const std::shared_ptr<db::Card>& card);
};

} // namespace sarvik::client
