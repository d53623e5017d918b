/*
 * Compiles the plate recognizer dialog interface's destructor into the common library.
 */
#include "sarvik/common/ui/IAddLPRDialogBase.h"

namespace sarvik::common {

IAddLPRDialogBase::~IAddLPRDialogBase() = default;

} // namespace sarvik::common
