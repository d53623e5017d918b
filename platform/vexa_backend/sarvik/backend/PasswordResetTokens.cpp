/*
 * Keeps reset tokens in memory under a mutex, so they do not survive a restart. find() leaves a
 * valid token in place; it is consume() that uses it up.
 */
#include "sarvik/backend/PasswordResetTokens.h"

#include "sarvik/backend/SessionRegistry.h"

namespace sarvik::backend {

PasswordResetTokens::PasswordResetTokens(BackendClock clock) : _clock(std::move(clock)) {}

QString PasswordResetTokens::issue(int adminId)
{
    const QString token = SessionRegistry::randomToken();
    const QDateTime expires = _clock().addMSecs(ValidityMs);
    std::lock_guard<std::mutex> lock(_mutex);
    // Tokens are keyed by their text, so the operator's earlier one is found by a full scan.
    for (auto it = _tokens.begin(); it != _tokens.end();)
        it = it->adminId == adminId ? _tokens.erase(it) : std::next(it);
    _tokens.insert(token, Entry{adminId, expires});
    return token;
}

PasswordResetTokens::Lookup PasswordResetTokens::find(const QString& token)
{
    const QDateTime now = _clock();
    std::lock_guard<std::mutex> lock(_mutex);
    const auto found = _tokens.find(token);
    if (found == _tokens.end())
        return {};
    // The end is exclusive: a token issued at 12:00 is already expired at 12:30 sharp. Looking it
    // up again then gives Unknown.
    if (now >= found->expires) {
        _tokens.erase(found);
        return {Lookup::Expired, 0};
    }
    return {Lookup::Valid, found->adminId};
}

void PasswordResetTokens::consume(const QString& token)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _tokens.remove(token);
}

} // namespace sarvik::backend
