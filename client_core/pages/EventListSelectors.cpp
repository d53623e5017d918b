/*
 * Carries the checks of nine selector models into the event list's filters and into saved filters.
 * createModels has to run first, since the other steps use the models it makes, and the event
 * model has to be set before a filter is applied. trackChecks reports a changed model to its
 * caller, markChanged notes it in a set, and applyChanged later hands the noted ones to the event
 * model in one pass. Page arguments and saved filters work on the checks alone and do not touch
 * the event model.
 */
#include "pages/EventListSelectors.h"

#include "entitymanager/EntityManager.h"
#include "selectors/CodependentFilters.h"
#include "models/CheckableEntityModel.h"
#include "models/EntityModelItem.h"
#include "pages/EventListTableModel.h"
#include "selectors/DepartmentUserSelectorModel.h"
#include "selectors/EntitySelector.h"
#include "selectors/EventTypeEmptyFilter.h"
#include "selectors/FilteredEventTypeSelectorModel.h"

#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/GuestType.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/SavedFilterFilter.h"
#include "sarvik/db/User.h"
#include "sarvik/db/WorktimeTerminal.h"
#include "selectors/UserSelectorOrder.h"

#include <QFrame>
#include <QLayout>

namespace sarvik::client::core {

using EntityType = db::EntityType;
using Method = common::EntityQueryMethod;

namespace {

// An entity that keeps no history fails the cast and counts as current; so does a null pointer.
bool isCurrent(const std::shared_ptr<db::Entity>& entity)
{
    const auto historic = std::dynamic_pointer_cast<db::IHistoric>(entity);
    return !historic || !historic->isHistoricEnded();
}

// Current before ended, then by the name; equal names put the second first.
template <typename T>
EntityModelItem::Orderer byName(QString (*nameOf)(const T&))
{
    // A negative result puts the first item ahead, a positive one the second.
    return [nameOf](EntityModelItem* a, EntityModelItem* b) {
        // Items that are not entities get 0, no preference, as do entities of another type than T
        // further down.
        if (!a || !b || !a->isEntity() || !b->isEntity())
            return 0;
        const auto first = std::dynamic_pointer_cast<T>(a->entity());
        const auto second = std::dynamic_pointer_cast<T>(b->entity());
        if (!first || !second)
            return 0;
        // The state outranks the name: a current Zeta comes before an ended Alpha. The names
        // decide between two items of the same state.
        if (isCurrent(first) != isCurrent(second))
            return isCurrent(first) ? -1 : 1;
        // QString compares by character code here, so capitals come before small letters: Zone
        // sorts ahead of area.
        return nameOf(*first) < nameOf(*second) ? -1 : 1;
    };
}

// byName takes a plain function pointer, which a member function is not, hence this wrapper around
// getName.
template <typename T>
QString plainName(const T& entity)
{
    return entity.getName();
}

QString readerName(const db::Reader& reader)
{
    return reader.getDerivedName();
}

// Readers before terminals, each kind by its own name.
int compareReadersAndTerminals(EntityModelItem* a, EntityModelItem* b)
{
    if (!a || !b || !a->isEntity() || !b->isEntity())
        return 0;
    // The reader list mixes two types, and byName would give 0 for a mixed pair because one of its
    // casts fails. The kinds are therefore told apart first.
    const bool aReader = bool(std::dynamic_pointer_cast<db::Reader>(a->entity()));
    const bool bReader = bool(std::dynamic_pointer_cast<db::Reader>(b->entity()));
    if (aReader != bReader) {
        // Here too the state outranks the kind: a current terminal comes before an ended reader.
        // The whole order is current readers, current terminals, ended readers, ended terminals.
        if (isCurrent(a->entity()) != isCurrent(b->entity()))
            return isCurrent(a->entity()) ? -1 : 1;
        return aReader ? -1 : 1;
    }
    return aReader ? byName<db::Reader>(readerName)(a, b)
                   : byName<db::WorktimeTerminal>(plainName<db::WorktimeTerminal>)(a, b);
}

// Users and visitors are one database type, split by the guest flag. Called with false for the
// user list and true for the visitor list, it puts a given person in just one of them.
QList<std::shared_ptr<db::User>> usersWhoAreGuests(EntityManager& manager, bool guests)
{
    QList<std::shared_ptr<db::User>> users;
    for (const auto& user : manager.getAll<db::User>(Method::All))
        if (user->getIsGuest() == guests)
            users << user;
    return users;
}

// Finds all items equal. writeTo passes it where an order is asked for but the saved checks need
// none.
int noOrder(EntityModelItem*, EntityModelItem*)
{
    return 0;
}

// The wrapper must already have a layout, and the model must exist, so the init methods below have
// to run after createModels. The wrapper becomes the selector's parent.
EntitySelector* placeSelector(CheckableEntityModel* model, const QString& title, QFrame* wrapper)
{
    auto* selector = new EntitySelector(model, title, EntitySelector::NoSelectionList, wrapper);
    wrapper->layout()->addWidget(selector);
    selector->setAsFilter(true);
    return selector;
}

} // namespace

// Builds nothing yet: the model pointers stay null until createModels.
EventListSelectors::EventListSelectors(std::shared_ptr<EntityManager> entityManager, QObject* owner,
                                       std::function<void()> goToFirstPage)
    : entityManager(std::move(entityManager)), owner(owner), goToFirstPage(std::move(goToFirstPage))
{
}

// Makes the models without filling them; their entries follow in populateModels. The event type
// model is the exception, as populateModels does not touch it.
void EventListSelectors::createModels()
{
    departmentModel = new DepartmentUserSelectorModel(entityManager, DepartmentUserSelectorModel::Departments, owner);
    accessGroupModel = new CheckableEntityModel(entityManager, owner);
    userModel = new CheckableEntityModel(entityManager, owner);
    visitorModel = new CheckableEntityModel(entityManager, owner);
    zoneModel = new CheckableEntityModel(entityManager, owner);
    doorModel = new CheckableEntityModel(entityManager, owner);
    readerModel = new CheckableEntityModel(entityManager, owner);
    eventTypeModel = new FilteredEventTypeSelectorModel<EventTypeEmptyFilter>(entityManager, owner);
    guestTypeModel = new CheckableEntityModel(entityManager, owner);
}

// Kept as a plain pointer and used unchecked by applyChanged and the filter setters, so it has to
// be set before the first of them runs.
void EventListSelectors::setTableModel(EventListTableModel* model)
{
    eventModel = model;
}

void EventListSelectors::linkAndPopulate()
{
    // Two groups of models are linked: users with departments and access groups, doors with zones
    // and readers. Visitors, guest types and event types belong to neither. The links are made
    // before the models are filled.
    CodependentFilters::setupUserGroupDepartmentCodepFilters(entityManager, userModel, departmentModel,
                                                             accessGroupModel);
    CodependentFilters::setupDoorReaderZoneCodepFilters(entityManager, doorModel, zoneModel, readerModel);
    populateModels();
}

void EventListSelectors::populateModels()
{
    // The checks of all these models go before the first list is refilled, so no list is rebuilt
    // while a linked model still holds old checks. The cast gives the braced list one element
    // type, which the loop needs.
    for (CheckableEntityModel* model : {static_cast<CheckableEntityModel*>(departmentModel), accessGroupModel,
                                        userModel, visitorModel, zoneModel, doorModel, readerModel, guestTypeModel})
        model->clearChecked();
    departmentModel->clearItems();
    departmentModel->addEntities(entityManager->getAll<db::Department>(Method::All));
    // This entry has no entity behind it. Its check is read through getCheckedAuxItems, which is
    // why the department filter is applied with includeAuxItems set.
    departmentModel->addAuxItem({tr("(Users not in departments)")}, 0);
    departmentModel->setCustomOrderer(byName<db::Department>(plainName<db::Department>));
    accessGroupModel->clearItems();
    accessGroupModel->addEntities(entityManager->getAll<db::AccessGroup>(Method::All));
    accessGroupModel->addAuxItem({tr("(Users not in groups)")}, 0);
    accessGroupModel->setCustomOrderer(byName<db::AccessGroup>(plainName<db::AccessGroup>));
    userModel->clearItems();
    userModel->addEntities(usersWhoAreGuests(*entityManager, false));
    userModel->setCustomOrderer(UserSelectorOrder::userSelectorCustomOrderer());
    visitorModel->clearItems();
    visitorModel->addEntities(usersWhoAreGuests(*entityManager, true));
    visitorModel->setCustomOrderer(UserSelectorOrder::userSelectorCustomOrderer());
    zoneModel->clearItems();
    zoneModel->addEntities(entityManager->getAll<db::AccessZone>(Method::All));
    zoneModel->setCustomOrderer(byName<db::AccessZone>(plainName<db::AccessZone>));
    readerModel->clearItems();
    readerModel->addEntities(entityManager->getAll<db::Reader>(Method::All));
    // Adds to the readers just entered, so the model must not be cleared in between. The
    // comparison set next is the one that can handle both types.
    readerModel->addEntities(entityManager->getAll<db::WorktimeTerminal>(Method::All));
    readerModel->setCustomOrderer(compareReadersAndTerminals);
    doorModel->clearItems();
    doorModel->addEntities(entityManager->getAll<db::Door>(Method::All));
    doorModel->setCustomOrderer(byName<db::Door>(plainName<db::Door>));
    guestTypeModel->clearItems();
    guestTypeModel->addEntities(entityManager->getAll<db::GuestType>(Method::All));
    guestTypeModel->setCustomOrderer(byName<db::GuestType>(plainName<db::GuestType>));
}

// The user filter is read from the model and not from this selector, so checks made by page
// arguments or a saved filter count even if the selector was not placed.
void EventListSelectors::initUserFilter(QFrame* wrapper)
{
    userSelector = placeSelector(userModel, tr("User"), wrapper);
}

// Access groups and departments reach the event model through their selector. Until it is placed,
// setSelectorFilter finds no model and sets nothing.
void EventListSelectors::initAccessGroupFilter(QFrame* wrapper)
{
    accessGroupSelector = placeSelector(accessGroupModel, tr("Access group"), wrapper);
}

void EventListSelectors::initDepartmentFilter(QFrame* wrapper)
{
    departmentSelector = placeSelector(departmentModel, tr("Department"), wrapper);
}

void EventListSelectors::initEventTypeFilter(QFrame* wrapper)
{
    eventTypeSelector = placeSelector(eventTypeModel, tr("Event type"), wrapper);
}

void EventListSelectors::initVisitorFilter(QFrame* wrapper)
{
    visitorSelector = placeSelector(visitorModel, tr("Visitor"), wrapper);
}

void EventListSelectors::initAccessZoneFilter(QFrame* wrapper)
{
    zoneSelector = placeSelector(zoneModel, tr("Zone"), wrapper);
}

void EventListSelectors::initDoorFilter(QFrame* wrapper)
{
    doorSelector = placeSelector(doorModel, tr("Door"), wrapper);
}

void EventListSelectors::initReaderFilter(QFrame* wrapper)
{
    readerSelector = placeSelector(readerModel, tr("Reader / Terminal"), wrapper);
}

void EventListSelectors::initGuestTypeFilter(QFrame* wrapper)
{
    guestTypeSelector = placeSelector(guestTypeModel, tr("Guest type"), wrapper);
}

// The callback is captured by value, as the reference may be gone when a signal arrives. The
// connections end with the context and belong to the present models, so models made by a later
// createModels need a new call.
void EventListSelectors::trackChecks(QObject* context, const std::function<void(CheckableEntityModel*)>& changed)
{
    for (CheckableEntityModel* model :
         {static_cast<CheckableEntityModel*>(departmentModel), accessGroupModel, userModel, visitorModel, zoneModel,
          doorModel, readerModel, static_cast<CheckableEntityModel*>(eventTypeModel), guestTypeModel})
        QObject::connect(model, &CheckableEntityModel::checkedChanged, context, [changed, model] { changed(model); });
}

// Being a set, the list holds a model once however often its checks change before the next
// refresh.
void EventListSelectors::markChanged(CheckableEntityModel* model)
{
    refreshList.insert(model);
}

void EventListSelectors::applyChanged()
{
    // A QSet has no dependable order, so this list fixes the one in which the filters are applied.
    const QList<CheckableEntityModel*> order{departmentModel, accessGroupModel, zoneModel, doorModel,     readerModel,
                                             eventTypeModel,  visitorModel,     userModel, guestTypeModel};
    for (CheckableEntityModel* model : order) {
        if (!refreshList.contains(model))
            continue;
        // Departments and access groups are the two lists with an extra entry for users outside
        // them, so their auxiliary items go along with the ids.
        if (model == departmentModel)
            setSelectorFilter(departmentSelector, &EventListTableModel::setFilterDepartments, true);
        else if (model == accessGroupModel)
            setSelectorFilter(accessGroupSelector, &EventListTableModel::setFilterAccessGroups, true);
        else if (model == zoneModel) {
            // Zones and doors get no auxiliary entries in populateModels, so the entity ids are
            // the whole filter.
            goToFirstPage();
            eventModel->setFilterZones(zoneModel->getCheckedEntityIds());
        } else if (model == doorModel) {
            goToFirstPage();
            eventModel->setFilterDoors(doorModel->getCheckedEntityIds());
        } else if (model == readerModel)
            setReaderSelectorFilter();
        else if (model == eventTypeModel)
            setEventTypeSelectorFilter();
        else if (model == visitorModel || model == userModel)
            setUserSelectorFilter();
        else
            setGuestTypeSelectorFilter();
    }
    refreshList.clear();
}

// The setter is a pointer to a member of the event model, which lets one method serve both
// departments and access groups.
void EventListSelectors::setSelectorFilter(EntitySelector* selector,
                                           void (EventListTableModel::*setter)(const QList<int>&), bool includeAuxItems)
{
    goToFirstPage();
    CheckableEntityModel* model = selector ? selector->model() : nullptr;
    if (!model)
        return;
    QList<int> ids = model->getCheckedEntityIds();
    // Checked entities 4 and 7 together with a checked auxiliary item 0 would give the list 4, 7,
    // 0.
    if (includeAuxItems)
        ids << model->getCheckedAuxItems();
    (eventModel->*setter)(ids);
}

void EventListSelectors::setUserSelectorFilter()
{
    goToFirstPage();
    // The event model has one user filter for both lists: users 3 and 5 with visitor 9 give 3, 5,
    // 9. A change in either model has to send both, or the ids of the other would drop out.
    eventModel->setFilterUsers(userModel->getCheckedEntityIds() + visitorModel->getCheckedEntityIds());
}

void EventListSelectors::setReaderSelectorFilter()
{
    QList<int> readers, terminals;
    // One selector shows both kinds, but a reader and a terminal may have the same id, so the ids
    // are sorted into two lists by type.
    for (const auto& entity : readerModel->getCheckedEntities()) {
        if (std::dynamic_pointer_cast<db::Reader>(entity))
            readers << entity->getId();
        else if (std::dynamic_pointer_cast<db::WorktimeTerminal>(entity))
            terminals << entity->getId();
    }
    // Both lists are handed over even when empty, so that unchecking the last terminal also
    // reaches the event model.
    eventModel->setFilterReaders(readers);
    eventModel->setFilterTerminals(terminals);
}

void EventListSelectors::setEventTypeSelectorFilter()
{
    // Event types are checked as auxiliary items, not as entities; codesOf turns these into what
    // the event model filters by.
    eventModel->setFilterType(EventTypeSelectorModel::codesOf(eventTypeModel->getCheckedAuxItems()));
}

void EventListSelectors::setGuestTypeSelectorFilter()
{
    eventModel->setFilterGuestTypes(guestTypeModel->getCheckedEntityIds());
}

bool EventListSelectors::checkFromPageArgs(const QMap<QString, QVariant>& pageArgs)
{
    bool changed = false;
    const auto check = [this, &changed, &pageArgs](const QString& key, EntityType type, CheckableEntityModel* model) {
        // A missing key or a text that is no number gives 0 and is skipped like any id that is not
        // positive.
        const int id = pageArgs.value(key).toInt();
        if (id <= 0)
            return;
        const auto entity = entityManager->getById(type, id, Method::All);
        // The entity must be listed in the model. A guest named by userId is found by the manager
        // but sits in the visitor model, so nothing is checked. An entity already checked does not
        // count as a change.
        if (!entity || !model->indexOfEntity(entity).isValid() || model->isEntityChecked(entity))
            return;
        model->setEntityChecked(entity, true);
        changed = true;
    };
    check(QStringLiteral("userId"), EntityType::User, userModel);
    check(QStringLiteral("doorId"), EntityType::Door, doorModel);
    return changed;
}

void EventListSelectors::readFrom(const db::SavedFilterFilter& filter)
{
    // Sections or arrays the saved filter lacks are skipped below, so without this their models
    // would keep the checks from before.
    for (CheckableEntityModel* model :
         {userModel, accessGroupModel, static_cast<CheckableEntityModel*>(departmentModel), visitorModel,
          guestTypeModel, zoneModel, doorModel, readerModel, static_cast<CheckableEntityModel*>(eventTypeModel)})
        model->clearChecked();
    // Generic, since the arrays come from different getters; an absent one leaves its model
    // unchecked.
    const auto restore = [](CheckableEntityModel* model, const auto& array) {
        if (array)
            model->setCheckedItemsFromArray(*array);
    };
    if (const auto subjects = filter.getSubjectSelection()) {
        restore(userModel, subjects->getUsers());
        restore(accessGroupModel, subjects->getAccessGroups());
        restore(departmentModel, subjects->getDepartments());
        restore(visitorModel, subjects->getVisitors());
        restore(guestTypeModel, subjects->getVisitorTypes());
    }
    if (const auto locations = filter.getLocationSelection()) {
        restore(zoneModel, locations->getZones());
        restore(doorModel, locations->getDoors());
        restore(readerModel, locations->getReaders());
    }
    if (const auto events = filter.getEventFilter())
        restore(eventTypeModel, events->getEventTypes());
}

void EventListSelectors::writeTo(db::SavedFilterFilter& filter, db::SavedFilterFilter_EventFilter& events) const
{
    // Filled completely before it is handed to the filter, as are the locations.
    db::SavedFilterFilter_SubjectSelection subjects(0);
    subjects.setUsers(userModel->getCheckedItemsInArray(noOrder));
    subjects.setAccessGroups(accessGroupModel->getCheckedItemsInArray(noOrder));
    subjects.setDepartments(departmentModel->getCheckedItemsInArray(noOrder));
    subjects.setVisitors(visitorModel->getCheckedItemsInArray(noOrder));
    subjects.setVisitorTypes(guestTypeModel->getCheckedItemsInArray(noOrder));
    filter.setSubjectSelection(subjects);
    db::SavedFilterFilter_LocationSelection locations(0);
    locations.setZones(zoneModel->getCheckedItemsInArray(noOrder));
    locations.setDoors(doorModel->getCheckedItemsInArray(noOrder));
    locations.setReaders(readerModel->getCheckedItemsInArray(noOrder));
    filter.setLocationSelection(locations);
    // The event types go into the caller's object, which the caller has to put into the filter
    // itself: readFrom looks for them under getEventFilter.
    events.setEventTypes(eventTypeModel->getCheckedItemsInArray(noOrder));
}

} // namespace sarvik::client::core
