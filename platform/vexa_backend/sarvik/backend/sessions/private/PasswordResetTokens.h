#pragma once

#include "sarvik/backend/store/BackendClock.h"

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

    enum class Redemption { Redeemed, Unknown, Expired, OtherOperator };

    explicit PasswordResetTokens(BackendClock clock);

    QString issue(int adminId);
    // Looks the token up and, when it is valid and the operator's, consumes it
    // in the same locked step, so that two uses cannot both succeed. Another
    // operator's token stays; an expired one is forgotten.
    Redemption redeem(const QString& token, int adminId);
    void revoke(const QString& token);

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
