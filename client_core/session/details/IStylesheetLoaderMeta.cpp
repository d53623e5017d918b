/*
 * Passes the parent on to the service base; the refresh signals are not connected here.
 */
#include "session/details/IStylesheetLoaderMeta.h"

namespace sarvik::client::core::details {

IStylesheetLoaderMeta::IStylesheetLoaderMeta(QObject* parent) : qorb::common::details::IServiceMeta(parent) {}

IStylesheetLoaderMeta::~IStylesheetLoaderMeta() = default;

} // namespace sarvik::client::core::details
