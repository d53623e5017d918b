/*
 * Carries the lock holders twice, as joined text for the base class and as a list for callers in
 * this process.
 */
#include "sarvik/common/ResourceLockedException.h"

namespace sarvik::common {

ResourceLockedException::ResourceLockedException(const QStringList& holders)
    : APIException(ResourceNotAvailable, holders.join(QLatin1Char(';'))), _holders(holders)
{
}

std::optional<QStringList> ResourceLockedException::holdersOf(const std::exception_ptr& error)
{
    // rethrow_exception must not be given a null pointer.
    if (!error)
        return std::nullopt;
    // Rethrowing is the standard way to learn the type behind an exception_ptr; nothing leaves
    // this function.
    try {
        std::rethrow_exception(error);
    } catch (const ResourceLockedException& refusal) {
        return refusal.holders();
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace sarvik::common
