#include "session/ILoginDialog.h"

namespace sarvik::client::core {

ILoginDialog::~ILoginDialog() = default;

} // namespace sarvik::client::core
