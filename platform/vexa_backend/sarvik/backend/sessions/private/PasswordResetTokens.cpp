/*
 * Maps each reset token to its operator and expiry; issue adds an entry, and redeem, revoke or the
 * operator's next issue removes it. No timer clears the table, but it stays bounded because an
 * operator has one entry at most.
 */
#include "sarvik/backend/sessions/private/PasswordResetTokens.h"

#include "sarvik/backend/sessions/private/SessionRegistry.h"

namespace sarvik::backend {

PasswordResetTokens::PasswordResetTokens(BackendClock clock) : _clock(std::move(clock)) {}

QString PasswordResetTokens::issue(int adminId)
{
    const QString token = SessionRegistry::randomToken();
    const QDateTime expires = _clock().addMSecs(ValidityMs);
    std::lock_guard<std::mutex> lock(_mutex);
    for (auto it = _tokens.begin(); it != _tokens.end();)
        it = it->adminId == adminId ? _tokens.erase(it) : std::next(it);
    _tokens.insert(token, Entry{adminId, expires});
    return token;
}

PasswordResetTokens::Redemption PasswordResetTokens::redeem(const QString& token, int adminId)
{
    const QDateTime now = _clock();
    std::lock_guard<std::mutex> lock(_mutex);
    const auto found = _tokens.find(token);
    if (found == _tokens.end())
        return Redemption::Unknown;
    // Expiry is tested before ownership, so a token that is both out of date and another
    // operator's answers Expired and is erased.
    if (now >= found->expires) {
        _tokens.erase(found);
        return Redemption::Expired;
    }
    if (found->adminId != adminId)
        return Redemption::OtherOperator;
    _tokens.erase(found);
    return Redemption::Redeemed;
}

void PasswordResetTokens::revoke(const QString& token)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _tokens.remove(token);
}

} // namespace sarvik::backend
