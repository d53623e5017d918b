/*
 * Defines the parentless constructor and the destructor, both defaulted; nothing is connected.
 */
#include "session/details/IMainWindowMeta.h"

namespace sarvik::client::core::details {

IMainWindowMeta::IMainWindowMeta() = default;

IMainWindowMeta::~IMainWindowMeta() = default;

} // namespace sarvik::client::core::details
