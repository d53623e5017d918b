/*
 * Keeps one process-wide address behind a mutex; readers get a copy, so a later setAddress leaves
 * a URL they already hold unchanged.
 */
#include "sarvik/common/LocalRecordingsServer.h"

#include <mutex>

namespace sarvik::common {

namespace {
std::mutex addressMutex;
QUrl served;
} // namespace

QUrl LocalRecordingsServer::address()
{
    const std::lock_guard<std::mutex> lock(addressMutex);
    return served;
}

void LocalRecordingsServer::setAddress(const QUrl& address)
{
    const std::lock_guard<std::mutex> lock(addressMutex);
    served = address;
}

} // namespace sarvik::common
