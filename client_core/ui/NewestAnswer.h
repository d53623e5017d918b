#pragma once

#include "porvane_client_core_export.h"

#include <QtGlobal>

#include <memory>

namespace sarvik::client::core {

// Numbers the requests of one kind, so that only the newest one's answer is taken: answers may come out of order, and
// a late answer of an older request (asked with filters, a page or an order since replaced) must not overwrite what
// the newer one brings. A request takes a ticket and its continuation takes the answer only while the ticket is the
// newest. A ticket outliving its owner is never the newest. Main thread only.
class PORVANE_CLIENT_CORE_EXPORT NewestAnswer
{
public:
    class PORVANE_CLIENT_CORE_EXPORT Ticket
    {
    public:
        Ticket() = default;
        // No request was asked, nor were the answers outdated, since it was taken.
        bool isNewest() const;

    private:
        friend class NewestAnswer;
        Ticket(const std::shared_ptr<const quint64>& counter, quint64 number);

        std::weak_ptr<const quint64> counter;
        quint64 number = 0;
    };

    NewestAnswer();

    // A new request: every ticket taken before is outdated.
    Ticket next();
    // The ticket of the newest request so far, without asking a new one.
    Ticket current() const;
    // Outdates every ticket taken, with no new request (a clear, a cancel, a change of filters).
    void outdate();

private:
    std::shared_ptr<quint64> counter;
};

} // namespace sarvik::client::core
