/*
 * Collects what surrounds one user into a single data set by walking the relations outwards from
 * it. Each step takes the ids reached so far, adds their links and the entities at the far ends,
 * and returns the far ids as the start of the next step. The helpers for privileges, multicard,
 * bag-check and headcount rules serve both the user and its access groups, so both branches show
 * the same depth of detail. All steps write into the same data set and hand on nothing but ids.
 */
#include "sarvik/backend/users/private/UserDatasheetReader.h"

#include "sarvik/backend/records/DataSetScope.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/User.h"

namespace sarvik::backend {

using db::EntityType;
using db::HandleType;

namespace {

// The current links of the handle around the owners with the entities at
// their far ends; the far ids.
QList<int> follow(StoreEntityService& store, common::DataSet& data, HandleType handle, const QList<int>& owners,
                  EntityType type)
{
    // The links come first because they yield the ids of the entities to add. Returning those ids
    // lets calls be nested: the inner call finishes before the outer one starts from its result.
    const QList<int> far = addCurrentLinks(store, data, handle, owners);
    addCurrentEntities(store, data, type, far);
    return far;
}

// Every link of the handle around the owner, ended ones too, with the
// entities at their far ends as they were.
void addEveryLink(StoreEntityService& store, common::DataSet& data, HandleType handle, int owner)
{
    // The sign of the handle tells which side of the relation the owner is on. For owner 5 and far
    // entity 8, a positive handle gives the keys (5, 8), a negative one (8, 5). Swapped keys would
    // link the wrong entities, as users and departments have ids of their own.
    const bool ownerFirst = int(handle) > 0;
    const auto found =
        store.getRelationsOf(handle, {owner}, common::RelationQueryMethod::All, common::EntityQueryMethod::All);
    QSet<common::RelationWithKeys> links;
    common::DataSet::EntitySet far;
    for (const auto& pair : found.value(owner)) {
        // Without the far entity or the relation itself there is no complete link to show, so the
        // pair is skipped.
        if (!pair.first || !pair.second)
            continue;
        // The data set gets a copy of the far entity, not the object the store returned.
        far << StoreEntityService::cloned({pair.first}).first();
        const int other = pair.first->getId();
        links << common::RelationWithKeys(pair.second, ownerFirst ? owner : other, ownerFirst ? other : owner);
    }
    if (!links.isEmpty())
        data.addRelations(links);
    if (!far.isEmpty())
        data.addEntities(far);
}

// Takes privilege ids, whoever holds them, and adds the readers and zones where they apply, their
// time profiles and the administrators who granted them. These are end points: their ids are not
// followed further.
void addPrivileges(StoreEntityService& store, common::DataSet& data, const QList<int>& privileges)
{
    follow(store, data, HandleType::ReaderPrivilegesRelation_ReaderHandle, privileges, EntityType::Reader);
    follow(store, data, HandleType::ZonePrivilegesRelation_ZoneHandle, privileges, EntityType::AccessZone);
    follow(store, data, HandleType::PrivilegesTimeProfileRelation_TimeProfileHandle, privileges,
           EntityType::TimeProfile);
    follow(store, data, HandleType::AccessPrivilegeGrantorRelation_GrantorHandle, privileges,
           EntityType::Administrator);
}

// Goes two steps from the rules: first to the configurations they belong to, then from those to
// their readers and zones. The rule entities must have been added by the caller, which is what the
// nested follow calls do.
void addMulticardConfigs(StoreEntityService& store, common::DataSet& data, const QList<int>& rules)
{
    const QList<int> configs =
        follow(store, data, HandleType::MulticardConfigRulesRelation_ConfigHandle, rules, EntityType::MulticardConfig);
    follow(store, data, HandleType::MulticardConfigReaderRelation_ReaderHandle, configs, EntityType::Reader);
    follow(store, data, HandleType::MulticardConfigZoneRelation_ZoneHandle, configs, EntityType::AccessZone);
}

// The same two steps as for multicard rules, with the bag-check relations.
void addBagcheckConfigs(StoreEntityService& store, common::DataSet& data, const QList<int>& rules)
{
    const QList<int> configs =
        follow(store, data, HandleType::BagcheckConfigRulesRelation_ConfigHandle, rules, EntityType::BagcheckConfig);
    follow(store, data, HandleType::BagcheckConfigReaderRelation_ReaderHandle, configs, EntityType::Reader);
    follow(store, data, HandleType::BagcheckConfigZoneRelation_ZoneHandle, configs, EntityType::AccessZone);
}

// The rules with the areas they limit.
void addHeadcountRules(StoreEntityService& store, common::DataSet& data, const QList<int>& rules)
{
    follow(store, data, HandleType::HeadcountAreaRulesRelation_HeadcountLimitAreaHandle, rules,
           EntityType::HeadcountAreaAbstract);
}

// Expects the ids of access groups whose entities are already in the set, and adds what applies to
// the user through them. Unlike the user's own branch it has group minimum and group maximum
// rules, and no mandatory user rules or masterlocks.
void addGroup(StoreEntityService& store, common::DataSet& data, const QList<int>& group)
{
    addPrivileges(store, data,
                  follow(store, data, HandleType::AccessGroupPrivilegesRelation_AccessPrivilegesHandle, group,
                         EntityType::AccessPrivilege));
    // Read from the inside out: group to exception rules, then rules to the anti-passback areas
    // they belong to.
    follow(store, data, HandleType::AntiPassbackAreaRulesRelation_ApbAreaHandle,
           follow(store, data, HandleType::APBExceptionGroupRulesRelation_ApbExceptionRulesHandle, group,
                  EntityType::APBRuleExceptionGroup),
           EntityType::AntiPassbackAreaAbstract);
    // Exception and minimum rules are different entity types but lead to configurations through
    // the same relation, so their ids are joined into one list. The order in which the two lists
    // are built does not matter, as each call merely adds to the set.
    addMulticardConfigs(store, data,
                        follow(store, data,
                               HandleType::MulticardExceptionGroupRulesRelation_MulticardExceptionRulesHandle, group,
                               EntityType::MulticardRuleExceptionGroup)
                            + follow(store, data, HandleType::MulticardGroupRulesRelation_MulticardMinimumRulesHandle,
                                     group, EntityType::MulticardRuleGroupMinimum));
    addBagcheckConfigs(store, data,
                       follow(store, data, HandleType::BagcheckExceptionGroupRulesRelation_BagcheckExceptionRulesHandle,
                              group, EntityType::BagcheckRuleExceptionGroup));
    addHeadcountRules(store, data,
                      follow(store, data,
                             HandleType::HeadcountExceptionGroupRulesRelation_HeadcountExceptionRulesHandle, group,
                             EntityType::HeadcountRuleExceptionGroup)
                          + follow(store, data, HandleType::HeadcountGroupRulesRelation_HeadcountRulesHandle, group,
                                   EntityType::HeadcountRuleGroupMaximum));
}

} // namespace

// Keeps a reference and does not share ownership, so the store must outlive the reader.
UserDatasheetReader::UserDatasheetReader(StoreEntityService& store) : _store(store) {}

std::shared_ptr<common::DataSet> UserDatasheetReader::read(int userId) const
{
    auto data = std::make_shared<common::DataSet>();
    // An ended user is shown too, as it was when it ended.
    const auto user = _store.getById(EntityType::User, userId, common::EntityQueryMethod::All);
    // The set is still empty here, which is how a caller learns that the id belongs to no user.
    if (!user)
        return data;
    // The user goes into the set as a copy, so changes to the set's entity do not reach the object
    // the store returned.
    const auto copies = StoreEntityService::cloned({user});
    data->addEntities(common::DataSet::EntitySet(copies.begin(), copies.end()));
    const QList<int> owner{userId};
    // An ended user's memberships ended with it: the sheet shows the ones it
    // had when it ended.
    if (std::static_pointer_cast<db::User>(user)->getHistoricValidTo().isValid()) {
        // The follow calls below add current links alone, so they cannot show memberships that
        // ended with the user.
        addEveryLink(_store, *data, HandleType::DepartmentUserRelation_DepartmentHandle, userId);
        addEveryLink(_store, *data, HandleType::AccessGroupUserRelation_AccessGroupHandle, userId);
    }
    follow(_store, *data, HandleType::DepartmentUserRelation_DepartmentHandle, owner, EntityType::Department);
    follow(_store, *data, HandleType::GuestTypeUsersRelation_GuestTypeHandle, owner, EntityType::GuestType);
    follow(_store, *data, HandleType::DepartmentResponsibleUserRelation_ResponsibleDepartmentsHandle, owner,
           EntityType::Department);

    // The card ids are kept because two relations start from them, the card type and the status.
    const QList<int> cards = follow(_store, *data, HandleType::CardUserRelation_CardsHandle, owner, EntityType::Card);
    follow(_store, *data, HandleType::CardCardTypeRelation_CardTypeHandle, cards, EntityType::CardType);
    follow(_store, *data, HandleType::CardStatusRelation_StatusHandle, cards, EntityType::CardStatus);

    addPrivileges(_store, *data,
                  follow(_store, *data, HandleType::UserPrivilegesRelation_AccessPrivilegesHandle, owner,
                         EntityType::AccessPrivilege));
    follow(_store, *data, HandleType::DoorFirstCardUsersRelation_FirstCardDoorsHandle, owner, EntityType::Door);
    follow(_store, *data, HandleType::AntiPassbackAreaRulesRelation_ApbAreaHandle,
           follow(_store, *data, HandleType::APBExceptionUserRulesRelation_ApbExceptionRulesHandle, owner,
                  EntityType::APBRuleExceptionUser),
           EntityType::AntiPassbackAreaAbstract);
    // Mandatory rules name the user directly, exception rules exempt it; both lead to
    // configurations in the same way and are resolved together.
    addMulticardConfigs(
        _store, *data,
        follow(_store, *data, HandleType::MulticardExceptionUserRulesRelation_MulticardExceptionRulesHandle, owner,
               EntityType::MulticardRuleExceptionUser)
            + follow(_store, *data, HandleType::MulticardMandatoryUserRulesRelation_MulticardMandatoryRulesHandle,
                     owner, EntityType::MulticardRuleMandatoryUser));
    addBagcheckConfigs(_store, *data,
                       follow(_store, *data,
                              HandleType::BagcheckExceptionUserRulesRelation_BagcheckExceptionRulesHandle, owner,
                              EntityType::BagcheckRuleExceptionUser));
    follow(_store, *data, HandleType::MasterlockConfigMastersRelation_MasterlockConfigsHandle, owner,
           EntityType::MasterlockConfigAbstract);
    addHeadcountRules(_store, *data,
                      follow(_store, *data,
                             HandleType::HeadcountExceptionUserRulesRelation_HeadcountExceptionRulesHandle, owner,
                             EntityType::HeadcountRuleExceptionUser));

    // The groups themselves are added by the inner call, and their ids then open the group branch.
    addGroup(
        _store, *data,
        follow(_store, *data, HandleType::AccessGroupUserRelation_AccessGroupHandle, owner, EntityType::AccessGroup));
    return data;
}

} // namespace sarvik::backend
