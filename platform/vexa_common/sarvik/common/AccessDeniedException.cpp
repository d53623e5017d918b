/*
 * Keeps the refusal text as a std::string built at construction, so that what() can return it
 * without allocating or throwing.
 */
#include "sarvik/common/AccessDeniedException.h"

namespace sarvik::common {

const char* const AccessDeniedException::UnableToAuthorize = "Unable to authorize";
const char* const AccessDeniedException::AccessDenied = "Access denied";
const char* const AccessDeniedException::AuthenticationRequired = "Authentication required";

AccessDeniedException::AccessDeniedException(const QString& message) : text(message.toStdString()) {}

const char* AccessDeniedException::what() const noexcept
{
    return text.c_str();
}

} // namespace sarvik::common
