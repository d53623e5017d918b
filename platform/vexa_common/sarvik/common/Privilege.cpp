/*
 * Builds the key that a privilege is compared and looked up by. A page type is cut down to its
 * bare name, while the other ways take a finished string unchanged.
 */
#include "sarvik/common/Privilege.h"

#include "sarvik/common/SpecialPrivilege.h"

#include "qorb/TypeName.h"

namespace sarvik::common {

namespace {

// "sarvik::common::ISettingsPage" -> "ISettingsPage".
QString bareName(std::type_index type)
{
    const QString name = QString::fromStdString(qorb::typeName(type));
    const int separator = name.lastIndexOf(QLatin1String("::"));
    // Skips the two colons; without any, lastIndexOf gives -1 and the whole name stays.
    return separator < 0 ? name : name.mid(separator + 2);
}

} // namespace

Privilege::Privilege(std::type_index pageType) : _key(bareName(pageType)) {}

Privilege::Privilege(const QString& key) : _key(key) {}

Privilege Privilege::fromKey(const QString& key)
{
    return Privilege(key);
}

Privilege Privilege::to(const SpecialPrivilege& privilege)
{
    return Privilege(privilege.toString());
}

} // namespace sarvik::common
