/*
 * Anchors the colour picker interface; its signal object is not defined here.
 */
#include "sarvik/common/ui/IColorPickerDialog.h"

namespace sarvik::common {

IColorPickerDialog::~IColorPickerDialog() = default;

} // namespace sarvik::common
