#include "helpers/ClientClock.h"

namespace sarvik::client {

namespace {

std::function<QDateTime()>& source()
{
    static std::function<QDateTime()> replaced;
    return replaced;
}

} // namespace

QDateTime ClientClock::now()
{
    return source() ? source()() : QDateTime::currentDateTime();
}

void ClientClock::setSource(std::function<QDateTime()> replacement)
{
    source() = std::move(replacement);
}

} // namespace sarvik::client
