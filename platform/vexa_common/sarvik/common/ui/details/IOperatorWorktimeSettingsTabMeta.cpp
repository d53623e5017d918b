/*
 * Constructs the operator worktime tab's signal object, forwarding the parent to ITabBaseMeta; moc
 * supplies the signal bodies.
 */
#include "sarvik/common/ui/details/IOperatorWorktimeSettingsTabMeta.h"

namespace sarvik::common::details {

IOperatorWorktimeSettingsTabMeta::IOperatorWorktimeSettingsTabMeta(QObject* parent) : ITabBaseMeta(parent) {}

IOperatorWorktimeSettingsTabMeta::~IOperatorWorktimeSettingsTabMeta() = default;

} // namespace sarvik::common::details
