#pragma once

#include "sarvik/backend/BackendClock.h"

#include <QHash>
#include <QString>

#include <mutex>

namespace sarvik::backend {

// One-use tokens that let an operator set a new password without the old
// one; each is valid for thirty minutes. An operator has at most one: a new
// request replaces the earlier token.
class PasswordResetTokens
{
public:
    static constexpr qint64 ValidityMs = 30LL * 60 * 1000;

    struct Lookup
    {
        enum Status { Valid, Unknown, Expired };
        Status status = Unknown;
        int adminId = 0;
    };

    explicit PasswordResetTokens(BackendClock clock);

    QString issue(int adminId);
    // An expired token is forgotten when it is looked up.
    Lookup find(const QString& token);
    void consume(const QString& token);

private:
    struct Entry
    {
        int adminId = 0;
        QDateTime expires;
    };

    BackendClock _clock;
    std::mutex _mutex;
    QHash<QString, Entry> _tokens;
};

} // namespace sarvik::backend
