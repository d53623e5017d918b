/*
 * Prepares doors in a test database, opens their datasheets in the running program and reads back
 * what a sheet shows. A test run begins with start(), which installs a small scenario and adds an
 * operator, and finishes with stop(); end() closes page windows and forgets the message boxes
 * asked. openSheet() ties the parts together: it makes sure the right operator is logged in, lets
 * pending change notices drain, and then waits for the new sheet. The free functions look widgets
 * up by object name and accept that one may be missing.
 */
#include "DoorDatasheetFixture.h"

#include "helpers/doorhelper.h"
#include "injection/InjectorHelper.h"
#include "monitor/DoorDatasheet.h"
#include "openers/DoorOpeners.h"
#include "ui/PageContainerWidget.h"

#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/store/changes/EntitySignalHub.h"
#include "sarvik/backend/simulator/private/ScenarioInstallation.h"
#include "sarvik/backend/simulator/private/SimScenario.h"
#include "sarvik/common/ISettingsService.h"
#include "sarvik/common/ui/IAccessPrivilegesPage.h"
#include "sarvik/common/ui/IControllersPage.h"
#include "sarvik/common/ui/IEventListPage.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/ZoneDoorRelation.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QGridLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QScrollArea>
#include <QSet>
#include <QTest>

using namespace sarvik;
using client::ModalMessageBox;
using Level = db::AdminPrivilegeAccessLevel;

namespace doordatasheet {

// Operator added by start(): may read controllers and events and has full access to access
// privileges.
const QString Viewer = QStringLiteral("viewer");

namespace {

// One controller with two doors and three readers. start() looks up "Front" by name, so renaming
// that door here makes it fail.
const char* Installation = R"({"controllers": [{"serial": "DS-1", "name": "Hall",
                                                "doors": [{"name": "Front", "readers": [1, 2]},
                                                          {"name": "Back", "readers": [3]}]}]})";

} // namespace

QString key(const common::Privilege& privilege)
{
    return privilege.getKey();
}

QLabel* label(QWidget* sheet, const char* name)
{
    return sheet->findChild<QLabel*>(QString::fromLatin1(name));
}

QString text(QWidget* sheet, const char* name)
{
    QLabel* found = label(sheet, name);
    // A missing label gives a text such as "<no title>", so a failed comparison names the label
    // and nothing dereferences null.
    return found ? found->text() : QStringLiteral("<no %1>").arg(QString::fromLatin1(name));
}

// The texts of one column of a view's model, row by row.
QStringList column(QAbstractItemView* view, int index)
{
    QStringList texts;
    const QAbstractItemModel* model = view ? view->model() : nullptr;
    // With no view or no model the loop does not run and the list is empty.
    for (int row = 0; model && row < model->rowCount(); ++row)
        texts << model->index(row, index).data().toString();
    return texts;
}

// The texts of the special-feature rows in one grid, the "(none)" placeholder included when shown.
QStringList featureTexts(QWidget* sheet, const char* layoutName)
{
    QStringList texts;
    auto* layout = sheet->findChild<QGridLayout*>(QString::fromLatin1(layoutName));
    for (int i = 0; layout && i < layout->count(); ++i) {
        // Null for spacers, nested layouts and widgets that are not labels; the condition below
        // skips them.
        auto* shown = qobject_cast<QLabel*>(layout->itemAt(i)->widget());
        int row = 0, col = 0, rows = 0, cols = 0;
        layout->getItemPosition(i, &row, &col, &rows, &cols);
        // Only column 1 holds the texts. isHidden() reports an explicit hide, so a label still
        // counts while its window is not on screen.
        if (shown && col == 1 && !shown->isHidden())
            texts << shown->text();
    }
    return texts;
}

// True for a widget that is not itself hidden, even if a parent is. A widget that does not exist
// counts as not shown.
bool isShown(QWidget* sheet, const char* name)
{
    auto* widget = sheet->findChild<QWidget*>(QString::fromLatin1(name));
    return widget && !widget->isHidden();
}
void DoorDatasheetFixture::start()
{
    program.start();
    if (!screens.isStarted())
        return;
    const auto scenario = backend::SimScenario::parse(QJsonDocument::fromJson(Installation).object());
    backend::ScenarioInstallation::install(screens.store(), scenario);
    front = doorNamed(QStringLiteral("Front"));
    // doorNamed() gives 0 when no door matches. A failure returns from here, before the operator
    // is added.
    QVERIFY(front > 0);
    screens.addOperator(Viewer,
                        {{key(common::Privilege::of<common::IControllersPage>()), int(Level::ReadAccess)},
                         {key(common::Privilege::of<common::IEventListPage>()), int(Level::ReadAccess)},
                         {key(common::Privilege::of<common::IAccessPrivilegesPage>()), int(Level::FullAccess)}});
}

void DoorDatasheetFixture::stop()
{
    // The second workstation goes first, while the program it works beside is still up.
    otherWorkstation.reset();
    program.stop();
}

void DoorDatasheetFixture::end()
{
    // Only page windows are closed; other top-level widgets are left alone.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<client::PageContainerWidget*>(top))
            top->close();
    QCoreApplication::processEvents();
    boxes.asked.clear();
}
int DoorDatasheetFixture::doorNamed(const QString& name)
{
    for (const auto& door : screens.stored<db::Door>())
        if (door->getName() == name)
            return door->getId();
    return 0;
}

std::shared_ptr<db::Door> DoorDatasheetFixture::storedDoor(int id)
{
    return std::static_pointer_cast<db::Door>(
        screens.store().getById(db::EntityType::Door, id, common::EntityQueryMethod::All));
}

int DoorDatasheetFixture::makeDoor(const QString& name, const QList<ReaderSpec>& readers, const QList<ZoneSpec>& zones,
                                   const std::function<void(db::Door&)>& edit)
{
    // Collects the door, its readers, its zones and their relations until store_() saves them. The
    // links use the entities' ids before that.
    Fill fill(screens.store());
    auto door = fill.add<db::Door>();
    door->setName(name);
    door->setKind(db::DoorKind::Door);
    // Runs after the defaults and before the save, so a test can override the name or kind and set
    // further fields.
    if (edit)
        edit(*door);
    for (const auto& spec : readers) {
        auto reader = fill.add<db::Reader>();
        reader->setKind(spec.kind);
        reader->setRole(spec.role);
        auto direction = std::make_shared<db::DoorReaderRelation>();
        direction->setDirection(db::DoorReaderRelationDirection(spec.direction));
        fill.link(door->getId(), reader->getId(), direction);
    }
    for (const auto& spec : zones) {
        auto zone = fill.add<db::AccessZone>();
        zone->setName(spec.name);
        auto direction = std::make_shared<db::ZoneDoorRelation>();
        direction->setDirection(db::ZoneDoorRelationDirection(spec.direction));
        // The zone comes first here, whereas the reader links above start with the door; the order
        // follows the relation's name.
        fill.link(zone->getId(), door->getId(), direction);
    }
    fill.store_();
    return door->getId();
}

client::DoorDatasheet* DoorDatasheetFixture::openSheet(int doorId, const QString& as)
{
    // An open window of the same operator is reused; otherwise it is closed and a new login made.
    // loggedIn changes only after the new window has opened.
    if (loggedIn != as || !program.mainWindow()) {
        program.closeMainWindow();
        if (!program.openMainWindow(as))
            return nullptr;
        loggedIn = as;
    }
    // Windows closed before may linger until the event loop deletes them.
    QSet<client::DoorDatasheet*> earlier;
    for (QWidget* top : QApplication::topLevelWidgets())
        for (auto* each : top->findChildren<client::DoorDatasheet*>())
            earlier.insert(each);
    // What the test stored is told before the sheet listens: told after, it
    // would reload the sheet for a change the sheet has read.
    const auto* hub = client::InjectorHelper::getInstance()->get<backend::BackendRuntime>()->hub().get();
    // qWaitFor runs the event loop between tries, so notices meant for this thread can still be
    // handled while waiting.
    if (!QTest::qWaitFor([hub] { return hub->waitUntilDelivered(0); }, Patience))
        return nullptr;
    client::doorhelper::openDoorDatasheet(storedDoor(doorId), true, {});
    client::DoorDatasheet* sheet = nullptr;
    // A sheet counts once it is new, belongs to the door and has its scroll area, so callers do
    // not get one whose content is still to be built.
    const auto find = [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            for (auto* each : top->findChildren<client::DoorDatasheet*>())
                if (!earlier.contains(each) && each->getDoorId() == doorId
                    && each->findChild<QScrollArea*>(QStringLiteral("mainScrollArea")))
                    sheet = each;
        return sheet != nullptr;
    };
    if (!QTest::qWaitFor(find, Patience))
        return nullptr;
    return sheet;
}

int DoorDatasheetFixture::settingValue(db::SettingsDataKey settingKey)
{
    int value = 0;
    const auto task = client::InjectorHelper::getInstance()->get<common::ISettingsService>()->getValues({settingKey});
    // The callback writes to a local by reference, so it is registered first and the task is run
    // to its end before the value is returned. A key without a value reads as 0.
    task->onFinished(
        [&value, settingKey](QMap<db::SettingsDataKey, QVariant> values) { value = values.value(settingKey).toInt(); },
        false);
    task->runSync(false);
    return value;
}

void DoorDatasheetFixture::setSettings(const QMap<db::SettingsDataKey, QVariant>& values)
{
    // Saved in the warden's name, whichever operator has the main window open.
    client::InjectorHelper::getInstance()
        ->get<common::ISettingsService>()
        ->setValues(values, screens.warden->getCallerContext(), false)
        ->runSync(true);
}

} // namespace doordatasheet
