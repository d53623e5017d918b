/*
 * Turns a stored exception into text by rethrowing it and sorting it by type; what() is read as
 * UTF-8.
 */
#include "qorb/common/ExceptionText.h"

namespace qorb::common {

QString describeException(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown exception");
    }
}

} // namespace qorb::common
