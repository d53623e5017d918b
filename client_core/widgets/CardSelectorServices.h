#pragma once

#include <memory>

namespace qorb::common {
class AsyncTaskService;
}

namespace sarvik::common {
class IGetCardService;
class ISerialPortService;
} // namespace sarvik::common

namespace sarvik::client::core {
class IAdminPreferenceCache;
class IAuthContext;
class ISettingsCache;
} // namespace sarvik::client::core

namespace sarvik::client {

// What the card selector reads cards through, handed over by the dialog that
// embeds it. Only the serial port service may be missing (no serial reader).
struct CardSelectorServices
{
    std::shared_ptr<qorb::common::AsyncTaskService> taskService;
    std::shared_ptr<core::ISettingsCache> settingsCache;
    std::shared_ptr<common::IGetCardService> getCardService;
    std::shared_ptr<common::ISerialPortService> serialPortService;
    std::shared_ptr<core::IAuthContext> authContext;
    std::shared_ptr<core::IAdminPreferenceCache> adminPreferenceCache;
};

} // namespace sarvik::client
