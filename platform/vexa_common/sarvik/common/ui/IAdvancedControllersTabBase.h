#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/ITabBase.h"
#include "sarvik/common/ui/details/IAdvancedControllersTabBaseMeta.h"

#include <QtPlugin>

#include <memory>

namespace sarvik::db {
class Reader;
}

namespace sarvik::common {

// A controllers tab of an advanced door-function page: the current controllers
// beside the settings of the selected one, as its page asks about them.
class VEXA_COMMON_EXPORT IAdvancedControllersTabBase : public virtual ITabBase
{
public:
    ~IAdvancedControllersTabBase() override;

    // Whether the detail view is in edit mode; false before it exists.
    virtual bool isEditing() const = 0;
    // Whether a listed controller has a configuration of the tab's kind; with
    // activeOnly, an enabled one.
    virtual bool hasConfig(bool activeOnly) = 0;
    // Whether the reader belongs to an enabled configuration of the tab's kind.
    virtual bool isReaderActive(std::shared_ptr<db::Reader> reader) = 0;

    details::IAdvancedControllersTabBaseMeta* signalObject() const override;
};

} // namespace sarvik::common

Q_DECLARE_INTERFACE(sarvik::common::IAdvancedControllersTabBase, "common::IAdvancedControllersTabBase")
