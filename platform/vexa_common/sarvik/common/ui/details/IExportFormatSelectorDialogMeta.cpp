/*
 * Constructs the export format dialog's signal object; it adds no state to what IDialogBaseMeta
 * holds.
 */
#include "sarvik/common/ui/details/IExportFormatSelectorDialogMeta.h"

namespace sarvik::common::details {

IExportFormatSelectorDialogMeta::IExportFormatSelectorDialogMeta(QObject* parent) : IDialogBaseMeta(parent) {}

IExportFormatSelectorDialogMeta::~IExportFormatSelectorDialogMeta() = default;

} // namespace sarvik::common::details
