#include "helpers/doorhelper.h"

#include "entitymanager/EntityManager.h"
#include "injection/InjectorHelper.h"
#include "session/IMainWindow.h"

#include "sarvik/common/Localizer.h"
#include "sarvik/common/ui/IDoorsAndMapsPage.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorProfile.h"
#include "sarvik/db/DoorProfileDoorRelation.h"
#include "sarvik/db/SavedPage.h"

#include <QDateTime>

#include <stdexcept>

namespace sarvik::client::doorhelper {

namespace {

bool inForce(const db::DoorProfileDoorRelation& relation)
{
    const QDateTime validTo = relation.getValidTo();
    return relation.getValidFrom() < QDateTime::currentDateTime()
        && (validTo.isNull() || validTo > QDateTime::currentDateTime());
}

} // namespace

std::pair<std::shared_ptr<db::DoorProfile>, std::shared_ptr<db::DoorProfileDoorRelation>>
getCurrentDoorProfileAndRelation(const std::shared_ptr<db::Door>& door)
{
    std::pair<std::shared_ptr<db::DoorProfile>, std::shared_ptr<db::DoorProfileDoorRelation>> current;
    for (const auto& assignment : door->getDoorProfiles<1>()) {
        if (assignment.second && inForce(*assignment.second))
            current = assignment;
    }
    return current;
}

std::shared_ptr<db::DoorProfile> getCurrentDoorProfile(const std::shared_ptr<EntityManager>& manager,
                                                       const std::shared_ptr<db::Door>& door, bool fallback)
{
    if (auto profile = getCurrentDoorProfileAndRelation(door).first)
        return profile;
    if (!fallback)
        return nullptr;
    const common::Predicate controlled = common::Predicate(common::Predicate::Equal, db::DoorProfile::IsBuiltIn, true)
        && common::Predicate(common::Predicate::Equal, db::DoorProfile::Number, 2);
    auto profile = manager ? std::static_pointer_cast<db::DoorProfile>(manager->getOne(
                                 db::DoorProfile::type, controlled, common::EntityQueryMethod::All))
                           : nullptr;
    if (!profile)
        throw std::runtime_error("Missing controlled profile on the current entity manager");
    return profile;
}

QString getDoorName(const std::shared_ptr<db::Door>& door)
{
    return common::Localizer::localize(door->getName(), QStringLiteral("Door name"));
}

void showOnMap(int doorId)
{
    if (doorId == 0)
        return;
    const auto mainWindow = InjectorHelper::getInstance()->get<core::IMainWindow>();
    if (const auto page = std::dynamic_pointer_cast<common::IDoorsAndMapsPage>(mainWindow->currentPage())) {
        page->showDoorOnMap(doorId);
        return;
    }
    const core::IMainWindow::PageArguments arguments{{QStringLiteral("activemap"), 0},
                                                     {QStringLiteral("activedoor"), doorId}};
    mainWindow->changePage(typeid(common::IDoorsAndMapsPage), arguments, std::nullopt, true, std::nullopt);
}

void showOnMap(const std::shared_ptr<db::Door>& door)
{
    showOnMap(door ? door->getId() : 0);
}

} // namespace sarvik::client::doorhelper
