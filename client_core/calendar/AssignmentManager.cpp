#include "calendar/AssignmentManager.h"

#include "calendar/AssignmentHandler.h"
#include "calendar/IAssignmentDataProvider.h"
#include "entitymanager/EntityManager.h"
#include "session/IAuthContext.h"
#include "session/IClientHookRegistry.h"
#include "session/ISettingsCache.h"

#include <QMenu>

namespace sarvik::client {

const QString AssignmentManager::NOOP = QStringLiteral("NOOP");
const QString AssignmentManager::COPY_KEY = QStringLiteral("COPY_KEY");
const QString AssignmentManager::CUSTOM_ACCOUNTED_TIME_KEY = QStringLiteral("CUSTOMACCOUNTEDTIME");
const QString AssignmentManager::DAYOFF_MENU_PREFIX = QStringLiteral("DAYOFF_");
const QString AssignmentManager::DAYOFF_WITHSHIFT_MENU_PREFIX = QStringLiteral("DAYOFFWITHSHIFT_");
const QString AssignmentManager::SHIFT_MENU_PREFIX = QStringLiteral("SHIFT_");
const QString AssignmentManager::EXTRA_SHIFT_MENU_PREFIX = QStringLiteral("EXTRA_SHIFT_");
const QString AssignmentManager::FIX_DAY_PREFIX = QStringLiteral("FIX_DAY_");
const QString AssignmentManager::FIX_ARRIVAL_LEAVE_PREFIX = QStringLiteral("FIX_ARRIVAL_LEAVE_");
const QString AssignmentManager::REST_DAY_KEY = QStringLiteral("RESTDAY");
const QString AssignmentManager::WORKDAY_KEY = QStringLiteral("WORKDAY");
const QString AssignmentManager::RESET_KEY = QStringLiteral("RESET");
const QString AssignmentManager::RESET_DAYOFFS_KEY = QStringLiteral("RESET_DAYOFFS_KEY");
const QString AssignmentManager::RESET_SHIFTS_KEY = QStringLiteral("RESET_SHIFTS_KEY");
const QString AssignmentManager::REPEAT_KEY = QStringLiteral("REPEAT");
const QString AssignmentManager::SCHEDULE_OVERTIME_KEY = QStringLiteral("SCHEDULE_OVERTIME_KEY");
const QString AssignmentManager::RESET_OVERTIME_KEY = QStringLiteral("RESET_OVERTIME_KEY");
const QString AssignmentManager::BAGCHECK_FAIL_DISMISS_KEY = QStringLiteral("BAGCHECK_FAIL_DISMISS_KEY");
const QString AssignmentManager::RESET_BAGCHECK_FAIL_DISMISS_KEY = QStringLiteral("RESET_BAGCHECK_FAIL_DISMISS_KEY");

AssignmentManager::AssignmentManager(std::shared_ptr<EntityManager> entityManager,
                                     std::shared_ptr<core::ISettingsCache> settingsCache,
                                     std::shared_ptr<core::IAuthContext> authContext,
                                     std::shared_ptr<core::IClientHookRegistry> hookRegistry,
                                     IAssignmentDataProvider* dataProvider, QWidget* parentWidget, QObject* parent)
    : QObject(parent), parentWidget_(parentWidget), entityManager_(std::move(entityManager)),
      settingsCache_(std::move(settingsCache)), authContext_(std::move(authContext)),
      hookRegistry_(std::move(hookRegistry)),
      collisionHandler_([](const EntryList&, const QString&) { return QPair<bool, EntryList>(true, {}); }),
      confirmation_([](const QString&) { return true; }), repeatHandler_([](QDate, QDate, QList<int>) {}),
      dataProvider_(dataProvider), additionalRequiredPages_()
{
    connect(this, &AssignmentManager::takeDayOffFinished, this,
            [this](const QString& data) { executeAction(dataToList(data)); });
    if (hookRegistry_)
        hookRegistry_->runAssignmentHooks(this);
}

AssignmentManager::~AssignmentManager() = default;

void AssignmentManager::addCustomAssignments(AssignmentHandler* handler)
{
    handlers_ << handler;
}

void AssignmentManager::setCollisionHandler(const CollisionHandler& handler)
{
    collisionHandler_ = handler;
}

void AssignmentManager::setConfirmation(const Confirmation& confirmation)
{
    confirmation_ = confirmation;
}

void AssignmentManager::setRepeatHandler(const RepeatHandler& handler)
{
    repeatHandler_ = handler;
}

void AssignmentManager::setEntriesToKeep(const EntrySet& entries)
{
    entriesToKeep_ = entries;
}

AssignmentManager::EntrySet AssignmentManager::getEntriesToKeep() const
{
    return entriesToKeep_;
}

void AssignmentManager::setUserDateMap(const UserDateMap& map)
{
    userDateMap_ = map;
}

AssignmentManager::UserDateMap AssignmentManager::getUserDateMap() const
{
    return userDateMap_;
}

void AssignmentManager::setAdditionalRequiredPages(common::AdminAccessLevel level)
{
    additionalRequiredPages_ = level;
}

std::shared_ptr<EntityManager> AssignmentManager::getEntityManager() const
{
    return entityManager_;
}

std::shared_ptr<core::IAuthContext> AssignmentManager::getAuthContext() const
{
    return authContext_;
}

bool AssignmentManager::mask(AssignmentElements a, AssignmentElements b)
{
    return (a & b) > 0;
}

QMenu* AssignmentManager::currentMenu() const
{
    return currentMenu_;
}

void AssignmentManager::initHandlersWithDefaultDialogs() {}

void AssignmentManager::popup(const QPoint&, const UserDateMap&, const WorktimeMap&, AssignmentElements) {}

void AssignmentManager::exportEntityChanges(const std::shared_ptr<EntityManager>&,
                                            const std::shared_ptr<common::DataSet>&)
{
}

AssignmentManager::OperationInfo AssignmentManager::getOperationsInfo()
{
    return {};
}

bool AssignmentManager::handleCollision(const QString&)
{
    return true;
}

void AssignmentManager::handleCopy() {}

bool AssignmentManager::handleTakeDayOff(const QString&)
{
    return true;
}

QList<AssignmentManager::EntryData> AssignmentManager::dataToList(const QString&)
{
    return {};
}

void AssignmentManager::executeAction(const QList<EntryData>&) {}

} // namespace sarvik::client
