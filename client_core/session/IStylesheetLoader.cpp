/*
 * Defines the destructor; building style sheets is left to subclasses.
 */
#include "session/IStylesheetLoader.h"

namespace sarvik::client::core {

IStylesheetLoader::~IStylesheetLoader() = default;

} // namespace sarvik::client::core
