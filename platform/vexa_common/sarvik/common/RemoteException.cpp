/*
 * Holds the message as UTF-8 bytes, so the pointer from what() stays valid while the exception
 * lives.
 */
#include "sarvik/common/RemoteException.h"

namespace sarvik::common {

RemoteException::RemoteException(const QString& message) : text(message.toStdString()) {}

const char* RemoteException::what() const noexcept
{
    return text.c_str();
}

QString RemoteException::message() const
{
    return QString::fromStdString(text);
}

} // namespace sarvik::common
