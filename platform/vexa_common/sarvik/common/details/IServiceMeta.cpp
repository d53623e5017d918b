/*
 * Hands the parent to the qorb base and defines the destructor out of line.
 */
#include "sarvik/common/details/IServiceMeta.h"

namespace sarvik::common::details {

IServiceMeta::IServiceMeta(QObject* parent) : qorb::common::details::IServiceMeta(parent) {}

IServiceMeta::~IServiceMeta() = default;

} // namespace sarvik::common::details
