/*
 * Constructs the report dialog's signal object, a plain extension of IDialogBaseMeta.
 */
#include "sarvik/common/ui/details/IReportDialogMeta.h"

namespace sarvik::common::details {

IReportDialogMeta::IReportDialogMeta(QObject* parent) : IDialogBaseMeta(parent) {}

IReportDialogMeta::~IReportDialogMeta() = default;

} // namespace sarvik::common::details
