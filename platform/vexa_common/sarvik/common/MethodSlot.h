#pragma once

#include "vexa_common_export.h"

#include "qorb/Any.h"
#include "sarvik/common/MethodTraits.h"

#include <QList>

#include <typeindex>
#include <typeinfo>

namespace sarvik::common {

// One installable service method: the key of its slot (the tag's type) and
// the exact function type an implementation is installed as.
struct VEXA_COMMON_EXPORT MethodSlot
{
    std::type_index tag;
    std::type_index service; // the interface
    const std::type_info* slotType;
    const char* serviceName;
    const char* methodName;
    int index; // among the service's slots

    template <typename Tag>
    static MethodSlot of()
    {
        using Traits = MethodTraits<Tag>;
        return {typeid(Tag),
                typeid(typename Traits::Interface),
                &typeid(typename Traits::Slot),
                Traits::serviceName,
                Traits::methodName,
                Traits::index};
    }

    // Whether the value holds exactly the slot's function type; a callable
    // that merely converts to it does not do, nor does an empty value.
    bool accepts(const qorb::any& implementation) const;
    // Throws qorb::bad_any_cast unless the value is accepted.
    void requireAccepted(const qorb::any& implementation) const;
};

// The slots of every service, the services in the order of their names and
// each service's slots in method order.
VEXA_COMMON_EXPORT const QList<MethodSlot>& allMethodSlots();

} // namespace sarvik::common
