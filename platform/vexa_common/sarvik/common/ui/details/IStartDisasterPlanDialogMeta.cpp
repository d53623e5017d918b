/*
 * Constructs the disaster plan dialog's signal object; creating it starts no plan, it just
 * initialises IDialogBaseMeta.
 */
#include "sarvik/common/ui/details/IStartDisasterPlanDialogMeta.h"

namespace sarvik::common::details {

IStartDisasterPlanDialogMeta::IStartDisasterPlanDialogMeta(QObject* parent) : IDialogBaseMeta(parent) {}

IStartDisasterPlanDialogMeta::~IStartDisasterPlanDialogMeta() = default;

} // namespace sarvik::common::details
