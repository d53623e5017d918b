/*
 * Attaches the root of these signal objects directly to its QObject parent.
 */
#include "sarvik/common/ui/details/IChangeTrackerMeta.h"

namespace sarvik::common::details {

IChangeTrackerMeta::IChangeTrackerMeta(QObject* parent) : QObject(parent) {}

IChangeTrackerMeta::~IChangeTrackerMeta() = default;

} // namespace sarvik::common::details
