/*
 * Constructs the time profile dialog's signal object; saveFinished and the rest are inherited.
 */
#include "sarvik/common/ui/details/IAddTimeProfileDialogMeta.h"

namespace sarvik::common::details {

IAddTimeProfileDialogMeta::IAddTimeProfileDialogMeta(QObject* parent) : IDialogBaseMeta(parent) {}

IAddTimeProfileDialogMeta::~IAddTimeProfileDialogMeta() = default;

} // namespace sarvik::common::details
