/*
 * Builds the signal object without a parent, through the base's default constructor.
 */
#include "session/details/ILoginDialogMeta.h"

namespace sarvik::client::core::details {

ILoginDialogMeta::ILoginDialogMeta() = default;

ILoginDialogMeta::~ILoginDialogMeta() = default;

} // namespace sarvik::client::core::details
