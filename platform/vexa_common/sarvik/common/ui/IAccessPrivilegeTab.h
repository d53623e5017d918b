#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/ITabBase.h"
#include "sarvik/common/ui/details/IAccessPrivilegeTabMeta.h"
#include "sarvik/db/EntityType.h"

#include <memory>
#include <tuple>

namespace sarvik::db {
class Entity;
}

namespace sarvik::common {

// The tab of the access privileges page that shows the privileges by subjects or by locations.
class VEXA_COMMON_EXPORT IAccessPrivilegeTab : public virtual ITabBase
{
public:
    // The values are stored with the page: never renumber.
    enum class PrivilegeCategory { Locations = 0, Subjects = 1 };
    using Arguments = std::tuple<PrivilegeCategory>;

    ~IAccessPrivilegeTab() override;

    // Selection ranges of the tree and of the privilege table; 0 without a selection.
    virtual int treeSelectionCount() const = 0;
    virtual int detailsSelectionCount() const = 0;
    // Whether the tree row of the last single selection holds an entity (not a category row).
    virtual bool isEntitySelected() const = 0;
    // Asked only after isEntitySelected answered true.
    virtual db::EntityType selectedEntityType() const = 0;
    virtual std::shared_ptr<db::Entity> selectedEntity() const = 0;
    // Reloads the tab, keeping the selected subject or location.
    virtual void refreshPrivileges() = 0;
};

} // namespace sarvik::common
