/*
 * Keeps one process-wide list of privilege keys with their descriptions, seeded from a fixed
 * built-in table, with registered entries appended behind it. A SpecialPrivilege object carries
 * just its key: constructing one does not register it, and its description is looked up by key on
 * demand. The static functions that read or change the list hold the same mutex while they work,
 * so they may be called from several threads. An entry's position in the list decides whether it
 * can be removed.
 */
#include "sarvik/common/SpecialPrivilege.h"

#include <QPair>

#include <mutex>

namespace sarvik::common {

namespace {

using Entry = QPair<QString, QString>;

// The keys are spelled out here instead of taken from the constants below, so a call during static
// initialization does not depend on those constants being constructed already.
const QList<Entry>& builtIns()
{
    static const QList<Entry> entries{
        {QStringLiteral("RemoteOpen"), QStringLiteral("Open doors remotely")},
        {QStringLiteral("RemoteOpenProtected"), QStringLiteral("Open doors of protected zones remotely")},
        {QStringLiteral("ViewAnyCameras"), QStringLiteral("View any camera")},
        {QStringLiteral("ViewCardNumbers"), QStringLiteral("View card numbers")},
        {QStringLiteral("ViewUserPin"), QStringLiteral("View PIN codes of users")},
        {QStringLiteral("PermanentDeletion"), QStringLiteral("Delete data permanently")},
        {QStringLiteral("PublishJokerCard"), QStringLiteral("Publish special cards")},
        {QStringLiteral("ResetLocation"), QStringLiteral("Reset the location of users")},
        {QStringLiteral("CancelFireAlert"), QStringLiteral("Cancel fire alerts")},
    };
    return entries;
}

// Built-in entries first; they are never removed.
struct Registry
{
    std::mutex mutex;
    QList<Entry> entries = builtIns();

    // Linear search for an exact key, to be called with the mutex held; -1 means unknown.
    int indexOf(const QString& key) const
    {
        for (int i = 0; i < entries.size(); ++i) {
            if (entries.at(i).first == key)
                return i;
        }
        return -1;
    }
};

Registry& registry()
{
    static Registry instance;
    return instance;
}

} // namespace

const SpecialPrivilege SpecialPrivilege::RemoteOpen(QStringLiteral("RemoteOpen"));
const SpecialPrivilege SpecialPrivilege::RemoteOpenProtected(QStringLiteral("RemoteOpenProtected"));
const SpecialPrivilege SpecialPrivilege::ViewAnyCameras(QStringLiteral("ViewAnyCameras"));
const SpecialPrivilege SpecialPrivilege::ViewCardNumbers(QStringLiteral("ViewCardNumbers"));
const SpecialPrivilege SpecialPrivilege::ViewUserPin(QStringLiteral("ViewUserPin"));
const SpecialPrivilege SpecialPrivilege::PermanentDeletion(QStringLiteral("PermanentDeletion"));
const SpecialPrivilege SpecialPrivilege::PublishJokerCard(QStringLiteral("PublishJokerCard"));
const SpecialPrivilege SpecialPrivilege::ResetLocation(QStringLiteral("ResetLocation"));
const SpecialPrivilege SpecialPrivilege::CancelFireAlert(QStringLiteral("CancelFireAlert"));

SpecialPrivilege::SpecialPrivilege(const QString& key) : _key(key) {}

QString SpecialPrivilege::toString() const
{
    return _key;
}

bool SpecialPrivilege::registerSpecialPrivilege(const SpecialPrivilege& privilege, const QString& description)
{
    auto& reg = registry();
    std::lock_guard<std::mutex> lock(reg.mutex);
    // The check and the append share one lock, so two threads registering the same key cannot both
    // succeed; the first description stays.
    if (reg.indexOf(privilege._key) >= 0)
        return false;
    reg.entries.append({privilege._key, description});
    return true;
}

bool SpecialPrivilege::unregisterSpecialPrivilege(const SpecialPrivilege& privilege)
{
    auto& reg = registry();
    std::lock_guard<std::mutex> lock(reg.mutex);
    const int index = reg.indexOf(privilege._key);
    // One comparison covers both refusals: an unknown key gives -1, and the nine built-ins hold
    // indexes 0 to 8. The first registered entry sits at 9 and can be removed.
    if (index < builtIns().size())
        return false;
    reg.entries.removeAt(index);
    return true;
}

QList<SpecialPrivilege> SpecialPrivilege::getAllSpecialPrivileges()
{
    auto& reg = registry();
    std::lock_guard<std::mutex> lock(reg.mutex);
    // The caller gets its own list, which later registrations do not change.
    QList<SpecialPrivilege> all;
    for (const auto& entry : qAsConst(reg.entries))
        all.append(SpecialPrivilege(entry.first));
    return all;
}

QString SpecialPrivilege::getDescription(const SpecialPrivilege& privilege)
{
    auto& reg = registry();
    std::lock_guard<std::mutex> lock(reg.mutex);
    const int index = reg.indexOf(privilege._key);
    return index < 0 ? privilege._key : reg.entries.at(index).second;
}

QString toString(const SpecialPrivilege& privilege)
{
    return privilege.toString();
}

QString getDescription(const SpecialPrivilege& privilege)
{
    return SpecialPrivilege::getDescription(privilege);
}

} // namespace sarvik::common
