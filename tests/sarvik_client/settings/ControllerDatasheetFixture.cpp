#include "ControllerDatasheetFixture.h"

#include "ScreenClicks.h"

#include "helpers/uihelper.h"
#include "injection/InjectorHelper.h"
#include "openers/AcuOpeners.h"
#include "settings/ControllerDatasheetVexa.h"
#include "settings/ControllersPage.h"
#include "ui/PageContainerWidget.h"
#include "ui/ReloadOnChange.h"
#include "widgets/SmartToolBar.h"

#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/simulator/DeviceSimulator.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IControllersPage.h"
#include "sarvik/db/ACUCurrentStatusRelation.h"
#include "sarvik/db/ACUPowerSupplyRelation.h"
#include "sarvik/db/ACUStatus.h"
#include "sarvik/db/PowerSupplyBatteryTestRelation.h"

#include <QApplication>
#include <QHostAddress>
#include <QLabel>
#include <QLayout>
#include <QMutex>
#include <QPointer>
#include <QTableView>
#include <QToolButton>

#include <utility>

using namespace sarvik;
using common::DataSet;

namespace controllerdatasheet {

namespace {

QList<db::BatteryTestData_Data> samples(const QList<int>& voltages)
{
    QList<db::BatteryTestData_Data> list;
    for (const int voltage : voltages) {
        db::BatteryTestData_Data sample;
        sample.setVoltage(voltage);
        sample.setCurrent(1500);
        list << sample;
    }
    return list;
}

QMutex loggedMutex;
QStringList logged;
QtMessageHandler previousHandler = nullptr;

void keepMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QLatin1String("not opened")) || message.contains(QLatin1String("not available"))) {
        QMutexLocker lock(&loggedMutex);
        logged << message;
    }
    if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

QString pageKey()
{
    return common::Privilege::of<common::IControllersPage>().getKey();
}

quint32 ip(const char* text)
{
    return QHostAddress(QString::fromLatin1(text)).toIPv4Address();
}

backend::DeviceSimulator& simulator()
{
    return *client::InjectorHelper::getInstance()->get<backend::BackendRuntime>()->simulator();
}

client::ControllerDatasheet* openSheetNow()
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!qobject_cast<client::PageContainerWidget*>(top) || !top->isVisible())
            continue;
        if (auto* sheet = top->findChild<client::ControllerDatasheetVexa*>())
            return sheet;
    }
    return nullptr;
}

client::ControllerDatasheet* shownSheet()
{
    client::ControllerDatasheet* sheet = nullptr;
    (void)QTest::qWaitFor(
        [&] {
            sheet = openSheetNow();
            auto* name = sheet ? sheet->findChild<QLabel*>(QStringLiteral("controllerNameLabel")) : nullptr;
            return name && !name->text().isEmpty() && sheet->isVisible();
        },
        Patience);
    return sheet;
}

void closeSheets()
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (qobject_cast<client::PageContainerWidget*>(top) && top->isVisible()) {
            QPointer<QWidget> window(top);
            (void)QTest::qWaitFor([&] { return !window || window->close(); }, Patience);
        }
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QLabel* label(QWidget* sheet, const char* name)
{
    return sheet->findChild<QLabel*>(QLatin1String(name));
}

QString text(QWidget* sheet, const char* name)
{
    auto* found = label(sheet, name);
    return found ? found->text() : QStringLiteral("<missing %1>").arg(QLatin1String(name));
}

QString styleOf(QWidget* sheet, const char* name, const char* property)
{
    auto* found = sheet->findChild<QWidget*>(QLatin1String(name));
    return found ? found->property(property).toString() : QStringLiteral("<missing>");
}

bool shown(QWidget* sheet, const char* name)
{
    auto* found = sheet->findChild<QWidget*>(QLatin1String(name));
    return found && found->isVisibleTo(sheet);
}

client::core::ReloadOnChange* reloadsOf(QWidget* sheet)
{
    for (QObject* child : sheet->children())
        if (auto* reloads = dynamic_cast<client::core::ReloadOnChange*>(child))
            return reloads;
    return nullptr;
}

QList<QWidget*> layoutWidgets(QWidget* sheet, const char* layoutName)
{
    QList<QWidget*> widgets;
    auto* layout = sheet->findChild<QLayout*>(QLatin1String(layoutName));
    for (int i = 0; layout && i < layout->count(); ++i)
        if (QWidget* widget = layout->itemAt(i)->widget())
            widgets << widget;
    return widgets;
}

void keepMessages()
{
    previousHandler = qInstallMessageHandler(keepMessage);
}

void stopKeepingMessages()
{
    qInstallMessageHandler(previousHandler);
}

QStringList loggedMessages()
{
    QMutexLocker lock(&loggedMutex);
    return std::exchange(logged, {});
}

int ControllerDatasheetFixture::storeController(const QString& name, const QString& serial,
                                                const std::function<void(db::ACU&)>& set)
{
    auto data = std::make_shared<DataSet>();
    auto acu = created<db::ACU>(*data);
    acu->setName(name);
    acu->setSerial(serial);
    acu->setIsActive(true);
    acu->setIsInitialized(true);
    acu->setUdpPort(4000);
    acu->setServicePort(4001);
    if (set)
        set(*acu);
    auto status = created<db::ACUStatus>(*data);
    link(*data, std::make_shared<db::ACUCurrentStatusRelation>(), status->getId(), acu->getId());
    screens.store().persistDataSet(data);
    return acu->getId();
}

void ControllerDatasheetFixture::powerSupplyDefaults(db::PowerSupplyUnit& psu)
{
    psu.setSerial(QStringLiteral("PSU-77"));
    psu.setInputVoltage(12345);
    psu.setChannel1Voltage(13600);
    psu.setChannel2Voltage(13600);
    psu.setBatteryVoltage(13500);
    psu.setChannel1Current(1280);
    psu.setChannel2Current(300);
    psu.setBatteryCurrent(120);
    psu.setChannel1Status(1);
    psu.setChannel2Status(1);
    psu.setChannel3Status(1);
    psu.setChannel4Status(1);
    psu.setAcError(false);
    psu.setBatteryCapacity(7);
    psu.setBatteryStatus(db::PowerSupplyUnitBatteryStatus(5));
    psu.setEstimatedBackupTime(163);
    psu.setBatteryInstallationDate(QDate(2025, 1, 1));
    psu.setBatteryExpirationDate(QDate::currentDate().addYears(2));
    psu.setLastPowerOutageFrom(QDateTime());
    psu.setLastPowerOutageTo(QDateTime());
    psu.setTestBatteryDayOfWeek(1);
    psu.setTestBatteryFrequency(1);
    psu.setTestBatteryTime(QTime(3, 0));
}

int ControllerDatasheetFixture::storePowerSupply(int acuId, bool ours)
{
    auto data = std::make_shared<DataSet>();
    auto psu = created<db::PowerSupplyUnit>(*data);
    psu->setIsSarvikPSU(ours);
    powerSupplyDefaults(*psu);
    link(*data, std::make_shared<db::ACUPowerSupplyRelation>(), psu->getId(), acuId);
    screens.store().persistDataSet(data);
    return psu->getId();
}

int ControllerDatasheetFixture::storeBatteryTest(int psuId, const QDateTime& performed, db::BatteryTestResult result,
                                                 const QList<int>& volts)
{
    // As a controller's report is stored: the test and its link in one write.
    auto data = std::make_shared<DataSet>();
    auto test = created<db::BatteryTest>(*data);
    test->setPerformed(performed);
    test->setResult(result);
    db::BatteryTestData curve;
    curve.setData(samples(volts));
    test->setData(curve);
    link(*data, std::make_shared<db::PowerSupplyBatteryTestRelation>(), test->getId(), psuId);
    screens.store().persistDataSet(data);
    return test->getId();
}

client::ControllerDatasheet* ControllerDatasheetFixture::openFromPage(const QString& operatorName,
                                                                      const QString& controller)
{
    auto* page = program.openLoadedPage<client::ControllersPage>(operatorName, QStringLiteral("Settings"),
                                                                 QStringLiteral("Controllers"));
    if (!page)
        return nullptr;
    auto* view = page->findChild<QTableView*>(QStringLiteral("tableView"));
    int row = -1;
    (void)QTest::qWaitFor(
        [&] {
            for (row = 0; row < view->model()->rowCount(); ++row)
                if (view->model()->index(row, 0).data().toString() == controller)
                    return true;
            return false;
        },
        Patience);
    const QModelIndex index = view->model()->index(row, 2);
    view->scrollTo(index);
    fixtures::clickRow(view, index);
    QToolButton* tool = page->findChild<client::SmartToolBar*>()->getToolButton(client::uihelper::AcuDatasheet);
    if (!tool || !QTest::qWaitFor([tool] { return tool->isEnabled(); }, Patience))
        return nullptr;
    QTest::mouseClick(tool, Qt::LeftButton);
    return shownSheet();
}

client::ControllerDatasheet* ControllerDatasheetFixture::openDirectly(const QString& operatorName, int acuId,
                                                                      const QString& name)
{
    if (!program.openMainWindow(operatorName))
        return nullptr;
    client::AcuOpeners::openACUDatasheet(acuId, name, {});
    return shownSheet();
}

} // namespace controllerdatasheet
