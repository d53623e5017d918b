#pragma once
// What the controller datasheet's tests stand on: the program, controllers
// with their status, power supplies and battery tests stored as the devices'
// reports are, the sheet opened as the program opens it and read from its
// widgets by name, and the openers' complaints kept.
#include "ProgramScreens.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/RelationWithKeys.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/BatteryTest.h"
#include "sarvik/db/PowerSupplyUnit.h"
#include "sarvik/db/Relation.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

class QLabel;
class QWidget;

namespace sarvik::backend {
class DeviceSimulator;
}

namespace sarvik::client {
class ControllerDatasheet;
namespace core {
class ReloadOnChange;
}
} // namespace sarvik::client

namespace controllerdatasheet {

constexpr int Patience = 20000;

QString pageKey();
quint32 ip(const char* text);
sarvik::backend::DeviceSimulator& simulator();

sarvik::client::ControllerDatasheet* openSheetNow();
// The open sheet once it has been filled; null, after a while, when none opens.
sarvik::client::ControllerDatasheet* shownSheet();
void closeSheets();

QLabel* label(QWidget* sheet, const char* name);
QString text(QWidget* sheet, const char* name);
QString styleOf(QWidget* sheet, const char* name, const char* property);
bool shown(QWidget* sheet, const char* name);
sarvik::client::core::ReloadOnChange* reloadsOf(QWidget* sheet);
// In the order the sheet lists them.
QList<QWidget*> layoutWidgets(QWidget* sheet, const char* layoutName);

// Keeps, from every thread, what the openers log when no sheet was built.
void keepMessages();
void stopKeepingMessages();
QStringList loggedMessages();

class ControllerDatasheetFixture
{
protected:
    sarvik::client::ControllerDatasheet* openFromPage(const QString& operatorName, const QString& controller);
    // As the event menu, the monitoring dock and the maps open it.
    sarvik::client::ControllerDatasheet* openDirectly(const QString& operatorName, int acuId, const QString& name);

    template <typename E>
    std::shared_ptr<E> created(sarvik::common::DataSet& set)
    {
        auto entity = std::static_pointer_cast<E>(screens.store().create(E::type));
        set.addEntities(sarvik::common::DataSet::EntitySet{entity}, sarvik::common::DataSet::createdTag + E::typeName);
        return entity;
    }
    static void link(sarvik::common::DataSet& set, std::shared_ptr<sarvik::db::Relation> relation, int first,
                     int second)
    {
        set.addRelations({sarvik::common::RelationWithKeys(std::move(relation), first, second)},
                         sarvik::common::DataSet::createdTag);
    }
    // A stored controller with a status; its id.
    int storeController(const QString& name, const QString& serial,
                        const std::function<void(sarvik::db::ACU&)>& set = {});
    int storePowerSupply(int acuId, bool ours);
    static void powerSupplyDefaults(sarvik::db::PowerSupplyUnit& psu);
    int storeBatteryTest(int psuId, const QDateTime& performed, sarvik::db::BatteryTestResult result,
                         const QList<int>& volts);
    template <typename E>
    std::shared_ptr<E> storedById(int id)
    {
        for (const auto& entity : screens.stored<E>())
            if (entity->getId() == id)
                return entity;
        return nullptr;
    }
    template <typename E>
    void update(int id, const std::function<void(E&)>& change)
    {
        auto entity = storedById<E>(id);
        QVERIFY(entity);
        change(*entity);
        auto set = std::make_shared<sarvik::common::DataSet>();
        set->addEntities(sarvik::common::DataSet::EntitySet{entity}, sarvik::common::DataSet::updatedTag + E::typeName);
        screens.store().persistDataSet(set);
    }

    QTemporaryDir scenarioDir;
    fixtures::ScreenFixture screens{{{pageKey(), int(sarvik::db::AdminPrivilegeAccessLevel::FullAccess)}}};
    fixtures::ProgramScreens program{screens};
};

} // namespace controllerdatasheet
