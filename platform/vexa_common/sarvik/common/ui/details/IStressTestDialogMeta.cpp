/*
 * Constructs the stress test dialog's signal object, adding no signals to those of
 * IDialogBaseMeta.
 */
#include "sarvik/common/ui/details/IStressTestDialogMeta.h"

namespace sarvik::common::details {

IStressTestDialogMeta::IStressTestDialogMeta(QObject* parent) : IDialogBaseMeta(parent) {}

IStressTestDialogMeta::~IStressTestDialogMeta() = default;

} // namespace sarvik::common::details
