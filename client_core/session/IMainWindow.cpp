#include "session/IMainWindow.h"

namespace sarvik::client::core {

IMainWindow::~IMainWindow() = default;

} // namespace sarvik::client::core
