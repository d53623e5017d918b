/*
 * Implements the log-in dialog's destructor and a default setVersion() that ignores its argument.
 */
#include "session/ILoginDialog.h"

namespace sarvik::client::core {

ILoginDialog::~ILoginDialog() = default;

void ILoginDialog::setVersion(QString) {}

} // namespace sarvik::client::core
