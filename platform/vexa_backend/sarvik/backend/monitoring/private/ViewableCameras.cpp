#include "sarvik/backend/monitoring/private/ViewableCameras.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/PrivilegeSetQueries.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/common/ui/ICamerasPage.h"
#include "sarvik/common/ui/ISurveillancePage.h"
#include "sarvik/db/EntityType.h"

#include <algorithm>

namespace sarvik::backend {

bool ViewableCameras::mayView(const std::optional<common::PrivilegeSet>& privileges)
{
    if (!privileges)
        return false;
    const auto level = [&privileges](const common::Privilege& privilege) {
        return int(common::getAccessLevel(*privileges, privilege));
    };
    return level(common::Privilege::of<common::ICamerasPage>()) >= 1
        || level(common::Privilege::of<common::ISurveillancePage>()) >= 1
        || level(common::Privilege::to(common::SpecialPrivilege::ViewAnyCameras)) >= 2;
}

QList<int> ViewableCameras::read(StoreEntityService& store, const std::optional<common::PrivilegeSet>& privileges)
{
    if (!mayView(privileges))
        return {};
    QList<int> ids =
        store.getIds(db::EntityType::Camera, common::ConstantPredicate::All, common::EntityQueryMethod::Current);
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace sarvik::backend
