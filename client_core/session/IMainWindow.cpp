#include "session/IMainWindow.h"

namespace sarvik::client::core {

IMainWindow::~IMainWindow() = default;

bool IMainWindow::isInfoAcknowledged(const std::type_index&, const QString&, int)
{
    return false;
}

void IMainWindow::acknowledgeInfo(const QString&, int) {}

void IMainWindow::acknowledgeInfo(const std::type_index&, const QString&, int) {}

} // namespace sarvik::client::core
