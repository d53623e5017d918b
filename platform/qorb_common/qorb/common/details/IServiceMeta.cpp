/*
 * Defines the constructor and destructor of the signal objects' base out of line.
 */
#include "qorb/common/details/IServiceMeta.h"

namespace qorb::common::details {

IServiceMeta::IServiceMeta(QObject* parent) : QObject(parent) {}

IServiceMeta::~IServiceMeta() = default;

} // namespace qorb::common::details
