/*
 * Constructs the operator groups tab's signal object; moc generates the bodies of its editing
 * signals.
 */
#include "sarvik/common/ui/details/IOperatorGroupsTabMeta.h"

namespace sarvik::common::details {

IOperatorGroupsTabMeta::IOperatorGroupsTabMeta(QObject* parent) : ITabBaseMeta(parent) {}

IOperatorGroupsTabMeta::~IOperatorGroupsTabMeta() = default;

} // namespace sarvik::common::details
