/*
 * Constructs the controller search dialog's signal object, with no signal for found devices.
 */
#include "sarvik/common/ui/details/IDiscoveryDialogMeta.h"

namespace sarvik::common::details {

IDiscoveryDialogMeta::IDiscoveryDialogMeta(QObject* parent) : IDialogBaseMeta(parent) {}

IDiscoveryDialogMeta::~IDiscoveryDialogMeta() = default;

} // namespace sarvik::common::details
