#pragma once

#include "vexa_common_export.h"

#include <QList>
#include <QString>

namespace sarvik::common {

// A privilege that belongs to no page, known by its key. The built-in ones
// are constants; plug-ins add their own while they are loaded.
class VEXA_COMMON_EXPORT SpecialPrivilege
{
public:
    explicit SpecialPrivilege(const QString& key);

    static const SpecialPrivilege RemoteOpen;
    static const SpecialPrivilege RemoteOpenProtected;
    static const SpecialPrivilege ViewAnyCameras;
    static const SpecialPrivilege ViewCardNumbers;
    static const SpecialPrivilege ViewUserPin;
    static const SpecialPrivilege PermanentDeletion;
    static const SpecialPrivilege PublishJokerCard;
    static const SpecialPrivilege ResetLocation;
    static const SpecialPrivilege CancelFireAlert;

    // The key, which is also the key of the operator groups' records.
    QString toString() const;

    // False when the key is already known.
    static bool registerSpecialPrivilege(const SpecialPrivilege& privilege, const QString& description);
    // False for unknown keys and for the built-in privileges, which stay.
    static bool unregisterSpecialPrivilege(const SpecialPrivilege& privilege);
    // The built-in privileges in their fixed order, then the registered ones.
    static QList<SpecialPrivilege> getAllSpecialPrivileges();
    // The registered description; the key for an unknown privilege.
    static QString getDescription(const SpecialPrivilege& privilege);

    bool operator==(const SpecialPrivilege& other) const { return _key == other._key; }
    bool operator!=(const SpecialPrivilege& other) const { return _key != other._key; }
    bool operator<(const SpecialPrivilege& other) const { return _key < other._key; }

private:
    QString _key;
};

VEXA_COMMON_EXPORT QString toString(const SpecialPrivilege& privilege);
VEXA_COMMON_EXPORT QString getDescription(const SpecialPrivilege& privilege);

} // namespace sarvik::common
