#pragma once

#include "vexa_common_export.h"

#include <QString>

#include <typeindex>
#include <typeinfo>

namespace sarvik::common {

class SpecialPrivilege;

// What an operator group grants a level of: a page, keyed by the bare name
// of its interface type (e.g. "ISettingsPage"), or a special privilege,
// keyed by its own key.
class VEXA_COMMON_EXPORT Privilege
{
public:
    // Guards nothing: the empty key (the record of an unknown menu entry).
    Privilege() = default;
    explicit Privilege(std::type_index pageType);

    template <typename Page>
    static Privilege of()
    {
        return Privilege(std::type_index(typeid(Page)));
    }
    // A page privilege from the page interface's bare name.
    static Privilege fromKey(const QString& key);
    static Privilege to(const SpecialPrivilege& privilege);

    const QString& getKey() const { return _key; }

    bool operator==(const Privilege& other) const { return _key == other._key; }
    bool operator!=(const Privilege& other) const { return _key != other._key; }
    bool operator<(const Privilege& other) const { return _key < other._key; }

private:
    explicit Privilege(const QString& key);

    QString _key;
};

} // namespace sarvik::common
