/*
 * Compiles the stored pattern once, on demand, even when several threads ask first; the reference
 * regExp() returns lives as long as this object.
 */
#include "sarvik/common/LazyRegExp.h"

namespace sarvik::common {

LazyRegExp::LazyRegExp(QString pattern) : pattern(std::move(pattern)) {}

const QRegExp& LazyRegExp::regExp() const
{
    std::call_once(compiled, [this] { compiledRegExp.emplace(pattern); });
    return *compiledRegExp;
}

bool LazyRegExp::exactMatch(const QString& text) const
{
    QRegExp own(regExp());
    return own.exactMatch(text);
}

} // namespace sarvik::common
