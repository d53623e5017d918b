/*
 * Copies the origin at construction; no setter changes it later.
 */
#include "sarvik/common/SignalTag.h"

namespace sarvik::common {

SignalTag::SignalTag(const QString& origin) : _origin(origin) {}

SignalTag::~SignalTag() = default;

} // namespace sarvik::common
