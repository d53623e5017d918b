/*
 * Forwards the parent to the service base and adds neither state nor connections; the destructor
 * is defined out of line.
 */
#include "session/details/IDockableWidgetManagerMeta.h"

namespace sarvik::client::core::details {

IDockableWidgetManagerMeta::IDockableWidgetManagerMeta(QObject* parent) : qorb::common::details::IServiceMeta(parent) {}

IDockableWidgetManagerMeta::~IDockableWidgetManagerMeta() = default;

} // namespace sarvik::client::core::details
