/*
 * Constructs the dashboard configuration dialog's signal object, so a finished save is announced
 * by the inherited saveFinished.
 */
#include "sarvik/common/ui/details/IDashboardConfigurationDialogMeta.h"

namespace sarvik::common::details {

IDashboardConfigurationDialogMeta::IDashboardConfigurationDialogMeta(QObject* parent) : IDialogBaseMeta(parent) {}

IDashboardConfigurationDialogMeta::~IDashboardConfigurationDialogMeta() = default;

} // namespace sarvik::common::details
