/*
 * Hands the parent straight to the shared service base and connects nothing; the destructor is
 * defined out of line.
 */
#include "session/details/IClientHookRegistryMeta.h"

namespace sarvik::client::core::details {

IClientHookRegistryMeta::IClientHookRegistryMeta(QObject* parent) : qorb::common::details::IServiceMeta(parent) {}

IClientHookRegistryMeta::~IClientHookRegistryMeta() = default;

} // namespace sarvik::client::core::details
