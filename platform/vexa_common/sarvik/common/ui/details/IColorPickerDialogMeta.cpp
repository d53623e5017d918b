/*
 * Constructs the colour picker's signal object, which adds colorPicked to the dialog signals.
 */
#include "sarvik/common/ui/details/IColorPickerDialogMeta.h"

namespace sarvik::common::details {

IColorPickerDialogMeta::IColorPickerDialogMeta(QObject* parent) : IDialogBaseMeta(parent) {}

IColorPickerDialogMeta::~IColorPickerDialogMeta() = default;

} // namespace sarvik::common::details
