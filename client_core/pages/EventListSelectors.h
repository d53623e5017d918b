#pragma once

#include <QCoreApplication>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class QFrame;
class QObject;

namespace sarvik::db {
class SavedFilterFilter;
class SavedFilterFilter_EventFilter;
} // namespace sarvik::db

namespace sarvik::client {

class EntityManager;
class EventListTableModel;

namespace core {

class CheckableEntityModel;
class DepartmentUserSelectorModel;
class EntitySelector;
class EventTypeSelectorModel;

// The nine entity filters of the event list: their models and selectors,
// which of them changed since the last refresh, handing those to the event
// model and keeping them in a saved filter. Its texts translate in the
// page's context.
class EventListSelectors
{
    Q_DECLARE_TR_FUNCTIONS(sarvik::client::core::AbstractEventListPage)

public:
    // The owner parents the models; goToFirstPage runs before a filter reaches the event model.
    EventListSelectors(std::shared_ptr<EntityManager> entityManager, QObject* owner,
                       std::function<void()> goToFirstPage);

    // New models on every load, linked and filled; the event model comes in
    // between, as the derived page creates it.
    void createModels();
    void setTableModel(EventListTableModel* model);
    void linkAndPopulate();

    void initUserFilter(QFrame* wrapper);
    void initAccessGroupFilter(QFrame* wrapper);
    void initDepartmentFilter(QFrame* wrapper);
    void initEventTypeFilter(QFrame* wrapper);
    void initVisitorFilter(QFrame* wrapper);
    void initAccessZoneFilter(QFrame* wrapper);
    void initDoorFilter(QFrame* wrapper);
    void initReaderFilter(QFrame* wrapper);
    void initGuestTypeFilter(QFrame* wrapper);

    // Calls changed with each model whose checks change, under context.
    void trackChecks(QObject* context, const std::function<void(CheckableEntityModel*)>& changed);
    void markChanged(CheckableEntityModel* model);
    // Hands the changed filters to the event model and forgets them.
    void applyChanged();

    void setSelectorFilter(EntitySelector* selector, void (EventListTableModel::*setter)(const QList<int>&),
                           bool includeAuxItems);
    void setUserSelectorFilter();
    void setReaderSelectorFilter();
    void setEventTypeSelectorFilter();
    void setGuestTypeSelectorFilter();

    // Checks the user and door the page arguments name; true if a check was added.
    bool checkFromPageArgs(const QMap<QString, QVariant>& pageArgs);
    void readFrom(const db::SavedFilterFilter& filter);
    // Subjects and locations into filter; the event types into events.
    void writeTo(db::SavedFilterFilter& filter, db::SavedFilterFilter_EventFilter& events) const;

private:
    void populateModels();

    std::shared_ptr<EntityManager> entityManager;
    QObject* owner;
    std::function<void()> goToFirstPage;
    EventListTableModel* eventModel = nullptr;

    DepartmentUserSelectorModel* departmentModel = nullptr;
    CheckableEntityModel* accessGroupModel = nullptr;
    CheckableEntityModel* userModel = nullptr;
    CheckableEntityModel* visitorModel = nullptr;
    CheckableEntityModel* zoneModel = nullptr;
    CheckableEntityModel* doorModel = nullptr;
    CheckableEntityModel* readerModel = nullptr;
    EventTypeSelectorModel* eventTypeModel = nullptr;
    CheckableEntityModel* guestTypeModel = nullptr;
    QSet<CheckableEntityModel*> refreshList;
    EntitySelector* departmentSelector = nullptr;
    EntitySelector* accessGroupSelector = nullptr;
    EntitySelector* userSelector = nullptr;
    EntitySelector* visitorSelector = nullptr;
    EntitySelector* zoneSelector = nullptr;
    EntitySelector* doorSelector = nullptr;
    EntitySelector* readerSelector = nullptr;
    EntitySelector* eventTypeSelector = nullptr;
    EntitySelector* guestTypeSelector = nullptr;
};

} // namespace core
} // namespace sarvik::client
