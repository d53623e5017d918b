/*
 * Passes the parent to the tab base; the privilege signals need no bodies here.
 */
#include "sarvik/common/ui/details/IAccessPrivilegeTabMeta.h"

namespace sarvik::common::details {

IAccessPrivilegeTabMeta::IAccessPrivilegeTabMeta(QObject* parent) : ITabBaseMeta(parent) {}

IAccessPrivilegeTabMeta::~IAccessPrivilegeTabMeta() = default;

} // namespace sarvik::common::details
