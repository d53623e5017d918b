#pragma once

#include <QList>

#include <optional>

namespace sarvik::common {
struct PrivilegeSet;
}

namespace sarvik::backend {

class StoreEntityService;

// The cameras whose pictures and recordings an operator may see: every
// current camera for one holding a camera right (the cameras or
// surveillance page, or ViewAnyCameras at level 2), none otherwise.
class ViewableCameras
{
public:
    static bool mayView(const std::optional<common::PrivilegeSet>& privileges);
    // Ascending ids.
    static QList<int> read(StoreEntityService& store, const std::optional<common::PrivilegeSet>& privileges);
};

} // namespace sarvik::backend
