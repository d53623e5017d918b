#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

#include <memory>

namespace sarvik::common {
class DataSet;
}

namespace sarvik::db {
class Administrator;
}

namespace sarvik::backend {

class StoreEntityService;

// The operators, their groups and the groups' privilege records as stored
// now: what the operator screens load, and the state a save is judged by
// before and after it is written.
class OperatorRoster
{
public:
    struct Operator
    {
        int id = 0;
        QString userName;
        QString email;
        QString externalId;
        bool active = false;
        QList<int> groups;
    };
    struct Group
    {
        int id = 0;
        QString name;
        bool hasAllPrivileges = false;
        bool builtIn = false;
        // Privilege key -> level; the highest where a key repeats.
        QMap<QString, int> levels;
        QList<int> records;
        QList<int> members;
    };

    // Clones throughout, password hashes emptied.
    static OperatorRoster read(StoreEntityService& store);
    // Empties the operator's digest without it counting as a change: a record
    // served so would go back in the client's next save as changed.
    static void dropDigest(db::Administrator& admin);

    const std::shared_ptr<common::DataSet>& data() const { return _data; }
    const QHash<int, Operator>& operators() const { return _operators; }
    const QHash<int, Group>& groups() const { return _groups; }
    const Operator* findOperator(int id) const;
    const Operator* findOperator(const QString& userName) const;
    const Group* findGroup(int id) const;
    // The group of a privilege record; 0 for none.
    int groupOfRecord(int recordId) const { return _recordGroups.value(recordId); }

    // The operator's first group, null without one.
    const Group* groupOf(int operatorId) const;
    // The operator's level for the key: 2 everywhere in an all-privileges
    // group, and for the pages every operator has in full (the groups tab
    // gives every group their records at level 2).
    int levelOf(int operatorId, const QString& key) const;
    // Whether the operator may hand out the group: an all-privileges group
    // only when it is the operator's own, any other only when no record of it
    // lies above the operator's own level.
    bool mayGive(int operatorId, const Group& group) const;
    // The pages every operator has in full, whatever the group's records say.
    static bool isHeldByEveryone(const QString& key);
    // The main administrator: id 1 or the login "admin".
    static bool isMainAdmin(int id, const QString& userName);
    int activeAllPrivilegeOperators() const;

private:
    std::shared_ptr<common::DataSet> _data;
    QHash<int, Operator> _operators;
    QHash<int, Group> _groups;
    QHash<int, int> _recordGroups;
};

} // namespace sarvik::backend
