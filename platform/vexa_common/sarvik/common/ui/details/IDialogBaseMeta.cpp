/*
 * Links dialog signal objects to the change tracker, giving them hasChangesUpdated.
 */
#include "sarvik/common/ui/details/IDialogBaseMeta.h"

namespace sarvik::common::details {

IDialogBaseMeta::IDialogBaseMeta(QObject* parent) : IChangeTrackerMeta(parent) {}

IDialogBaseMeta::~IDialogBaseMeta() = default;

} // namespace sarvik::common::details
