#include "session/IFileDialogHandler.h"

namespace sarvik::client::core {

IFileDialogHandler::~IFileDialogHandler() = default;

} // namespace sarvik::client::core
