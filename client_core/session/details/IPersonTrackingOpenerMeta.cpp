/*
 * Passes the parent on to the service base; construction and destruction do nothing further of
 * their own.
 */
#include "session/details/IPersonTrackingOpenerMeta.h"

namespace sarvik::client::core::details {

IPersonTrackingOpenerMeta::IPersonTrackingOpenerMeta(QObject* parent) : qorb::common::details::IServiceMeta(parent) {}

IPersonTrackingOpenerMeta::~IPersonTrackingOpenerMeta() = default;

} // namespace sarvik::client::core::details
