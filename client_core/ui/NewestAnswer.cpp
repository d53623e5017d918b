/*
 * Shares one counter between owner and tickets; a ticket is the newest while its number equals the
 * counter.
 */
#include "ui/NewestAnswer.h"

namespace sarvik::client::core {

NewestAnswer::Ticket::Ticket(const std::shared_ptr<const quint64>& counter, quint64 number)
    : counter(counter), number(number)
{
}

bool NewestAnswer::Ticket::isNewest() const
{
    // The lock also fails for a default-made ticket, which is therefore never the newest.
    const auto now = counter.lock();
    return now && *now == number;
}

NewestAnswer::NewestAnswer() : counter(std::make_shared<quint64>(0)) {}

NewestAnswer::Ticket NewestAnswer::next()
{
    outdate();
    return current();
}

NewestAnswer::Ticket NewestAnswer::current() const
{
    return Ticket(counter, *counter);
}

void NewestAnswer::outdate()
{
    ++*counter;
}

} // namespace sarvik::client::core
