/*
 * Defines the map configuration dialog's destructor; it touches no parent widget.
 */
#include "sarvik/common/ui/IMapConfigurationDialog.h"

namespace sarvik::common {

IMapConfigurationDialog::~IMapConfigurationDialog() = default;

} // namespace sarvik::common
