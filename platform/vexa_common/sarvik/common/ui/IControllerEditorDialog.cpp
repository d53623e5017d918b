/*
 * Compiles the controller editor interface's destructor, shared by adding and editing.
 */
#include "sarvik/common/ui/IControllerEditorDialog.h"

namespace sarvik::common {

IControllerEditorDialog::~IControllerEditorDialog() = default;

} // namespace sarvik::common
