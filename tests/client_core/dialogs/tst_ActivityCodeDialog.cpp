// The activity code dialog as a plug-in derives and binds it, opened through
// the UI factory over the in-process backend: the built-in codes' locked
// flags, a new code's defaults, the form's rules, the icon grid against the
// background, the offered locations, grouped or flat, and what a
// restriction keeps; then, clicked through, a restricted code created,
// edited and removed, the saves the backend refuses, and what an operator
// who may only read gets: the dialog read-only, without any lock.
#include "ForwardingAttendance.h"
#include "ScreenFixture.h"

#include "MessageBoxAnswers.h"
#include "NextDialog.h"
#include "ScreenClicks.h"

#include "dialogs/AbstractActivityCodeDialog.h"
#include "injection/InjectorHelper.h"
#include "models/CheckableEntityModel.h"
#include "models/EntityModel.h"
#include "registration/ProviderProtocol.h"
#include "session/ClientPluginLoader.h"
#include "TestClientPlugin.h"
#include "ui/UIFactory.h"
#include "widgets/InfoButton.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/ActivityCodeIcon.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IAttendanceAPIService.h"
#include "sarvik/common/IResourceLockService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ReportColors.h"
#include "sarvik/common/ui/IActivityCodesPage.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/ActivityCode.h"
#include "sarvik/db/ActivityCodeAssignment.h"
#include "sarvik/db/ActivityCodeAssignmentCodeRelation.h"
#include "sarvik/db/ActivityCodeAssignmentReaderRelation.h"
#include "sarvik/db/ActivityCodeAssignmentZoneRelation.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/Reader.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QtTest>

#include <kcolorcombo.h>

using namespace sarvik;
using common::ActivityCodeIcon;
using common::DataSet;
using common::RelationWithKeys;
using db::EntityType;
using Level = db::AdminPrivilegeAccessLevel;

namespace codedialog {

// Upper limit in milliseconds for each wait in these tests. The waits end as soon as their
// condition holds, so a large value costs time only when something has gone wrong.
constexpr int Patience = 15000;
// Operator names, added in initTestCase: Reader gets read access to the codes, Rival full access.
// Because this constant is called Reader, the entity type is written db::Reader wherever it is
// meant. Rival's name is also searched for in the text of the read-only box.
const QString Reader = QStringLiteral("reader");
const QString Rival = QStringLiteral("rival");
using Locks = QMap<common::LockableResource, common::ResourceLockType>;

// The key under which all three operators' levels for the activity codes are given, so fixture,
// Reader and Rival differ in the level alone.
QString codesKey()
{
    return common::Privilege::of<common::IActivityCodesPage>().getKey();
}

// Uses the Stored scheme, whose path is what a code keeps as its icon. The tests compare getIcon()
// with it even while the grid draws light icons, since the scheme of the grid must not leak into
// the code.
QString iconPath(ActivityCodeIcon::Pictogram pictogram)
{
    return ActivityCodeIcon(pictogram, ActivityCodeIcon::Stored).path();
}

// The backend's attendance service, keeping each activity-code save it passes on.
class RecordedSaves : public fixtures::ForwardingAttendance
{
public:
    using ForwardingAttendance::ForwardingAttendance;

    // Static because each CodeDialog wraps the service in an instance of its own, which a test
    // cannot reach once the dialog has closed. The list therefore grows over the whole run, and a
    // test that counts saves has to clear it first.
    static inline QList<QPair<int, DataSetPtr>> saves;

    std::shared_ptr<Fn> saveActivityCode(int id, DataSetPtr changes, Context context) override
    {
        // Recorded before the call is passed on, so a save the backend refuses is in the list too.
        // A clone is kept instead of the pointer, so that later work on the set does not change
        // the record.
        saves << qMakePair(id, changes->clone());
        return real->saveActivityCode(id, changes, context);
    }
};

// The dialog of the test's plug-in; it reads out what the tests check, and
// removes its code as a plug-in's own action would.
class CodeDialog : public client::AbstractActivityCodeDialog
{
    Q_OBJECT

public:
    // Puts RecordedSaves between the dialog and the attendance service it is given; everything
    // else goes to the base class unchanged. The dialog's saves thus reach the real backend and
    // are recorded on the way.
    CodeDialog(std::shared_ptr<client::core::SessionServiceBundle> bundle,
               std::shared_ptr<qorb::common::AsyncTaskService> tasks,
               std::shared_ptr<common::IAttendanceAPIService> attendance, std::shared_ptr<db::ActivityCode> code,
               const QMap<QString, QVariant>& args)
        : AbstractActivityCodeDialog(std::move(bundle), std::move(tasks),
                                     std::make_shared<RecordedSaves>(std::move(attendance)), std::move(code), args)
    {
    }

    // Marks the removal on the dialog's own copy of the code. The tests click OK afterwards, and
    // it is that save which carries the removal to the backend, or has it refused for a built-in
    // code.
    void removeCode() { activityCode->remove(); }
    std::shared_ptr<db::ActivityCode> code() const { return activityCode; }
    QList<QPushButton*> icons() const { return iconButtons; }
    bool drawsLightIcons() const { return alternativeIconScheme; }
    client::core::CheckableEntityModel* locations() const { return locationModel; }
    client::core::EntityModel* chosen() const { return targetModel; }
    // The assignments are keyed by location, not by name, so each key is looked up in the
    // selector's model and its display text compared. Null when no assignment belongs to a
    // location of that name. The pointer itself is returned, which lets a test check that the same
    // object is kept.
    std::shared_ptr<db::ActivityCodeAssignment> assignmentAt(const QString& location) const
    {
        for (auto it = assignmentsByLocation.cbegin(); it != assignmentsByLocation.cend(); ++it) {
            if (locationModel->indexOfEntity(it.key()).data().toString() == location)
                return it.value();
        }
        return nullptr;
    }
    // Ticks or unticks a location of the selector.
    bool check(const QString& location, bool checked)
    {
        // Sets the check state through the model, so it works whatever the view shows or has
        // enabled. False means the location is not listed or the model refused the change; callers
        // wrap the call in QVERIFY so that a misspelt name does not pass unnoticed.
        const QModelIndex row = fixtures::findRow(locationModel, location);
        return row.isValid() && locationModel->setData(row, checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
};

// Binds the dialog the way a plug-in does: the constructor adds the binding, unload() takes it
// away. UIFactory::openDialog for IActivityCodeDialog then builds a CodeDialog, which is what lets
// the tests cast the opened dialog to that class.
class CodesPlugin : public fixtures::TestClientPlugin
{
    Q_OBJECT
    Q_INTERFACES(sarvik::client::IClientPlugin)

public:
    CodesPlugin() : TestClientPlugin(QStringLiteral("Activity codes"))
    {
        // The Proxy argument supplies the attendance service in CodeDialog's constructor, between
        // the bundle and task service before it and the code and arguments after it. A change to
        // that constructor's parameters has to be matched here.
        client::registration::bindDialog<common::IActivityCodeDialog, CodeDialog,
                                         client::registration::Proxy<common::IAttendanceAPIService>>();
    }
    // Erases by the interface's type, the key of the binding made in the constructor, so that no
    // binding to this plug-in's dialog class is left after unloading.
    void unload() override { client::UIFactory::dialogBindings.erase(typeid(common::IActivityCodeDialog)); }
};

// Looks a widget or layout up by its object name; both the name and the type have to fit. Most
// callers use the result straight away, so the warning puts the name of the failed lookup into the
// log.
template <typename T>
T* child(QWidget& dialog, const char* name)
{
    auto* found = dialog.findChild<T*>(QLatin1String(name));
    if (!found)
        qWarning() << "no child" << name;
    return found;
}

// Null when the button box has no OK button, as in the dialog of an operator with read access,
// which offers Cancel alone. inDialog relies on this to tell such a dialog from one that is still
// loading.
QPushButton* okButton(QWidget& dialog)
{
    auto* box = child<QDialogButtonBox>(dialog, "buttonBox");
    return box ? box->button(QDialogButtonBox::Ok) : nullptr;
}

// Replaces the text by key events, as an operator would, so the edit's own limits apply and a
// read-only edit keeps its text. An empty text types nothing and leaves the field cleared by the
// Delete key.
void type(QWidget& dialog, const char* name, const QString& text)
{
    auto* edit = child<QLineEdit>(dialog, name);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// The old number is selected first so that the typed digits replace it. Without that they would be
// added to it: typing 4 next to an offered 3 would give a two-digit number.
void setCode(QWidget& dialog, int code)
{
    auto* spin = child<QSpinBox>(dialog, "codeSpinbox");
    spin->selectAll();
    QTest::keyClicks(spin, QString::number(code));
}

QString validation(QWidget& dialog)
{
    return child<QLabel>(dialog, "validationLabel")->text();
}

// The selector's rows: "<group>: <member>, ..." for a group, else the location.
QStringList listed(const QAbstractItemModel& model)
{
    // Walks two levels of the model. A group "Readers" with the one member "Gate" gives "Readers:
    // Gate", while a top row without children gives its own text, so a flat list of zones reads
    // just "Hall". A group with no members would look like a location.
    QStringList shown;
    for (int top = 0; top < model.rowCount(); ++top) {
        const QModelIndex row = model.index(top, 0);
        QStringList members;
        for (int member = 0; member < model.rowCount(row); ++member)
            members << model.index(member, 0, row).data().toString();
        shown << (members.isEmpty() ? row.data().toString() : row.data().toString() + ": " + members.join(", "));
    }
    return shown;
}

// The colour chosen in the background box as the operator does: from its
// list, which offers only that colour.
void chooseBackground(QWidget& dialog, const QColor& color)
{
    // Found as a QComboBox and cast to KColorCombo, whose setColors replaces the palette. With a
    // single colour in the list, its row is known without searching.
    auto* combo = child<QComboBox>(dialog, "colorComboBox");
    static_cast<KColorCombo*>(combo)->setColors({color});
    // The popup has to be open before the click, because the list's geometry is needed for
    // visualRect and the combo box takes a choice from its open list.
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    // Row 0 of a KColorCombo is the entry for a custom colour, so the one colour set above stands
    // in row 1. Clicking row 0 would open a colour dialog instead.
    const QModelIndex offered = list->model()->index(1, 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(offered).center());
}

} // namespace codedialog

using namespace codedialog;

// The backend, the plug-in and the seeded rows live for the whole run; what a test stores is
// removed by cleanup(). A test that changes the seeded readers or zones has to put them back
// itself, since cleanup() deals with codes and assignments alone.
class tst_ActivityCodeDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void builtInCodesLockTheirFlags_data();
    void builtInCodesLockTheirFlags();
    void aNewCodeTakesTheFreeNumberAndTheDefaultLook_data();
    void aNewCodeTakesTheFreeNumberAndTheDefaultLook();
    void rulesRefuseWithTheirMessages_data();
    void rulesRefuseWithTheirMessages();
    void theIconGridFollowsTheBackground_data();
    void theIconGridFollowsTheBackground();
    void theSelectorOffersTerminalLocationsAndShowsTheRestriction();
    void aLoneGroupIsListedFlatAndTicksTheSame_data();
    void aLoneGroupIsListedFlatAndTicksTheSame();
    void savingKeepsOnlyTheChosenLocations_data();
    void savingKeepsOnlyTheChosenLocations();
    void aRestrictedCodeIsCreatedEditedAndRemoved();
    void refusedSavesStoreNothing_data();
    void refusedSavesStoreNothing();
    void anOperatorWhoMayOnlyReadKeepsNobodyOut();
    void theSaveSendsEveryGroupOfItsFiveKinds_data();
    void theSaveSendsEveryGroupOfItsFiveKinds();
    void anotherOperatorsLocksKeepItReadOnly_data();
    void anotherOperatorsLocksKeepItReadOnly();

private:
    // Opens the code (none: a new one) through the UI factory and runs the
    // steps once it holds its locks; true once the dialog has closed.
    bool inDialog(int codeId, const std::function<void(CodeDialog&)>& steps);
    // Reads the backend's store, not the dialog, so it shows what a save really left behind. Null
    // when no code has the name, which the tests use to check that a code was renamed, removed or
    // refused.
    std::shared_ptr<db::ActivityCode> storedCode(const QString& name);
    // "<location>" per non-default link, "*<location>" per default one, sorted.
    QStringList storedLocations(int codeId);
    // Hall and an attendance-exception zone, Vault.
    void storeZones();
    int storeCode(int code, const QString& name, const QString& payroll, const QString& icon, bool restricted = false);
    // An assignment of the code at the reader or zone (0 for none).
    void storeAssignment(int codeId, bool isDefault, int readerId, int zoneId);
    QMap<EntityType, QMap<int, int>> persist(const std::shared_ptr<DataSet>& set);
    // Makes an entity and files it in the set as created. Its id is provisional until the set is
    // persisted, but relations in the same set may already refer to it. The static cast holds
    // because the store is asked for T's own type.
    template <typename T>
    std::shared_ptr<T> create(const std::shared_ptr<DataSet>& set)
    {
        auto entity = std::static_pointer_cast<T>(screens.store().create(T::type));
        set->addEntities({entity}, DataSet::createdTag + T::typeName);
        return entity;
    }

    // Gives the fixture's clerk full access to the codes. init() makes him the acting operator
    // before each test, so a test runs with his rights unless it switches the session.
    fixtures::ScreenFixture screens{{{codesKey(), int(Level::FullAccess)}}};
    CodesPlugin plugin;
    // Names to stored ids, for readers and zones. storedLocations also searches them backwards,
    // from id to name, so each location a test may assign has to be entered here.
    QMap<QString, int> readers;
    QMap<QString, int> zones;
    // Ids, not code numbers, in the order Worktime, Leave, Errand. Tests take Errand's id from
    // position 2, and cleanup() keeps the codes whose ids are listed, so the order and the content
    // both matter.
    QList<int> seededCodes;
};

void tst_ActivityCodeDialog::initTestCase()
{
    screens.start();
    // Returning early leaves the reporting to init(), which fails each test while the backend is
    // not running. Going on would use a store that is not there.
    if (!screens.isStarted())
        return;
    screens.addOperator(Reader, {{codesKey(), int(Level::ReadAccess)}});
    screens.addOperator(Rival, {{codesKey(), int(Level::FullAccess)}});
    client::InjectorHelper::getInstance()->get<client::core::ClientPluginLoader>()->registerPlugin(&plugin);
    // The built-in codes come first, so that they get the ids 1 and 2.
    QCOMPARE(storeCode(1, QStringLiteral("Worktime"), QStringLiteral("P1"), iconPath(ActivityCodeIcon::Work)), 1);
    QCOMPARE(storeCode(2, QStringLiteral("Leave"), QStringLiteral("P2"), iconPath(ActivityCodeIcon::HomeOffice)), 2);
    // Errand has neither payroll code nor icon. The rule tests need both gaps: the missing icon
    // for the icon message, the missing payroll code to show that two codes may lack one. Its
    // number 4 leaves 3 free for new codes.
    seededCodes << 1 << 2 << storeCode(4, QStringLiteral("Errand"), QString(), QString());
    storeZones();
    auto set = std::make_shared<DataSet>();
    QMap<QString, std::shared_ptr<db::Entity>> made;
    // Readers without a door count as out-direction readers; kind 0 is no terminal.
    for (const auto& [name, kind, exception] : {std::tuple{QStringLiteral("Gate"), 2, false},
                                                {QStringLiteral("Desk"), 2, true},
                                                {QStringLiteral("Plain"), 0, false}}) {
        auto reader = create<db::Reader>(set);
        reader->setDerivedName(name);
        reader->setKind(db::intToReaderKind(kind));
        // Gate is the one reader the selector should offer: Desk is a terminal but an attendance
        // exception, and Plain has kind 0. Each of the others thus fails for a single reason.
        reader->setIsAttendanceException(exception);
        made.insert(name, reader);
    }
    const auto ids = persist(set);
    // persist() returns, per entity type, the stored id for each provisional one. The entity's own
    // id is the fallback for an entity missing from that map, which happens when its id did not
    // change.
    for (auto it = made.cbegin(); it != made.cend(); ++it)
        readers.insert(it.key(), ids.value(EntityType::Reader).value(it.value()->getId(), it.value()->getId()));
}

// Called once for seeding and again by the test that removes the zones. Inserting under the same
// names overwrites the old ids, so zones.value("Hall") is right after either call, whereas an id
// kept from before would not be.
void tst_ActivityCodeDialog::storeZones()
{
    auto set = std::make_shared<DataSet>();
    QMap<QString, std::shared_ptr<db::Entity>> made;
    for (const auto& [name, exception] : {std::pair{QStringLiteral("Hall"), false}, {QStringLiteral("Vault"), true}}) {
        auto zone = create<db::AccessZone>(set);
        zone->setName(name);
        zone->setIsAttendanceException(exception);
        made.insert(name, zone);
    }
    const auto ids = persist(set);
    for (auto it = made.cbegin(); it != made.cend(); ++it)
        zones.insert(it.key(), ids.value(EntityType::AccessZone).value(it.value()->getId(), it.value()->getId()));
}

void tst_ActivityCodeDialog::cleanupTestCase()
{
    // The plug-in is unloaded while the backend still runs, and only if the start succeeded,
    // because initTestCase does not register it otherwise. The fixture is stopped in both cases.
    if (screens.isStarted())
        client::InjectorHelper::getInstance()->get<client::core::ClientPluginLoader>()->unloadAllPlugins();
    screens.stop();
}

void tst_ActivityCodeDialog::init()
{
    QVERIFY(screens.isStarted());
    // A test's own sessions (the reader's, the rival's) end with it.
    screens.actAs(screens.clerk);
    // Acting operator and facade context are set separately: the first decides whose session a
    // dialog gets, the second under whom the facades are served. The read-only test changes both,
    // so both are reset here.
    screens.serveFacades(screens.clerk->getCallerContext());
}

// Every test starts from the seeded codes.
void tst_ActivityCodeDialog::cleanup()
{
    // Collects every code whose id was not seeded and deletes it. The seeded codes are kept as
    // they are, so a test that managed to edit one would pass the change on to the next; the tests
    // reject those edits or have them refused.
    auto gone = std::make_shared<DataSet>();
    for (const auto& code : screens.stored<db::ActivityCode>()) {
        if (!seededCodes.contains(code->getId()))
            gone->addEntities({code}, DataSet::deletedTag + db::ActivityCode::typeName);
    }
    // All assignments go, without a filter: the seeding stores none, so any found here belongs to
    // the test that just ran. Leaving one behind would show up as an extra chosen location later.
    const auto assignments = screens.storedEntities(EntityType::ActivityCodeAssignment);
    gone->addEntities(QSet<std::shared_ptr<db::Entity>>(assignments.cbegin(), assignments.cend()),
                      DataSet::deletedTag + db::ActivityCodeAssignment::typeName);
    persist(gone);
}

QMap<EntityType, QMap<int, int>> tst_ActivityCodeDialog::persist(const std::shared_ptr<DataSet>& set)
{
    return screens.store().persistDataSet(set);
}

// Stores a code past the dialog and its rules, which is how tests get codes without an icon or a
// second operator's code. Returns the stored id, which is not the code number; the two agree for
// the built-in codes because they are stored first.
int tst_ActivityCodeDialog::storeCode(int code, const QString& name, const QString& payroll, const QString& icon,
                                      bool restricted)
{
    auto set = std::make_shared<DataSet>();
    auto entity = create<db::ActivityCode>(set);
    entity->setCode(code);
    entity->setName(name);
    entity->setPayrollCode(payroll);
    entity->setIcon(icon);
    // The number 2 is Leave, the one code stored with both flags off; any other number counts as
    // worktime and attendance.
    entity->setIsWorktime(code != 2);
    entity->setIsAttendance(code != 2);
    entity->setColor(int(common::ReportColors::Workhours.rgb()));
    entity->setLocationRestricted(restricted);
    return persist(set).value(EntityType::ActivityCode).value(entity->getId(), entity->getId());
}

// Stores an assignment with its links in one set. For example, storeAssignment(visit, true,
// readers.value("Gate"), 0) makes a default assignment at Gate, which storedLocations lists as
// "*Gate".
void tst_ActivityCodeDialog::storeAssignment(int codeId, bool isDefault, int readerId, int zoneId)
{
    auto set = std::make_shared<DataSet>();
    auto assignment = create<db::ActivityCodeAssignment>(set);
    assignment->setIsDefault(isDefault);
    assignment->setIsSelectable(true);
    // The link joins the assignment's provisional id to the id of a code already stored. Both
    // sides have to go in the same set as the new assignment, since the provisional id has no
    // meaning once that set is persisted.
    set->addRelations(
        {RelationWithKeys(std::make_shared<db::ActivityCodeAssignmentCodeRelation>(), assignment->getId(), codeId)},
        DataSet::createdTag + db::ActivityCodeAssignmentCodeRelation::typeName);
    if (readerId)
        set->addRelations({RelationWithKeys(std::make_shared<db::ActivityCodeAssignmentReaderRelation>(),
                                            assignment->getId(), readerId)},
                          DataSet::createdTag + db::ActivityCodeAssignmentReaderRelation::typeName);
    if (zoneId)
        set->addRelations(
            {RelationWithKeys(std::make_shared<db::ActivityCodeAssignmentZoneRelation>(), assignment->getId(), zoneId)},
            DataSet::createdTag + db::ActivityCodeAssignmentZoneRelation::typeName);
    persist(set);
}

// Opening blocks in exec(), so the steps are registered first and run from inside the dialog's
// event loop once it is ready. They must close the dialog, by reject() or by an OK that saves. A
// failed check in the steps leaves just the lambda; the wait below then runs out and the dialog is
// rejected.
bool tst_ActivityCodeDialog::inDialog(int codeId, const std::function<void(CodeDialog&)>& steps)
{
    // Tells a dialog that closed after its steps from one that never became ready. Without it the
    // final wait could succeed at once, because no dialog is listed as open.
    bool ran = false;
    inNextDialog<CodeDialog>(
        [&](CodeDialog& dialog) {
            ran = true;
            // The dialog may be deleted while it closes, so the wait and the reject() go through a
            // pointer that turns null by itself.
            const QPointer<CodeDialog> alive(&dialog);
            steps(dialog);
            // A save that never ends the dialog fails the test instead of holding it.
            if (!QTest::qWaitFor([&] { return !alive || !alive->isVisible(); }, Patience)) {
                // qFail only records the failure and does not leave the lambda, so reject() below
                // still runs and lets exec() return.
                QTest::qFail("the dialog stayed open", __FILE__, __LINE__);
                alive->reject();
            }
        },
        [](CodeDialog& dialog) {
            // Ready means initialized and, where there is an OK button, that it is enabled, which
            // shows that the dialog has its locks. A dialog with OK present but disabled never
            // qualifies; the test of another operator's locks therefore opens its dialog directly.
            return dialog.isInitialized() && (!okButton(dialog) || okButton(dialog)->isEnabled());
        });
    // The opener's copy of the code; the dialog edits the one it loads.
    const auto code = codeId ? std::make_shared<db::ActivityCode>(true, nullptr, codeId) : nullptr;
    client::UIFactory::openDialog<common::IActivityCodeDialog>(
        nullptr, {code, {}}, [](common::IActivityCodeDialog* dialog) { dialog->dialog()->exec(); });
    // Waits for the factory to drop the dialog from its list as well, so that the next call does
    // not meet the entry of the last one.
    return QTest::qWaitFor(
               [&] { return ran && !client::UIFactory::openedDialogs.contains(typeid(common::IActivityCodeDialog)); },
               Patience)
        && ran;
}

std::shared_ptr<db::ActivityCode> tst_ActivityCodeDialog::storedCode(const QString& name)
{
    for (const auto& code : screens.stored<db::ActivityCode>()) {
        if (code->getName() == name)
            return code;
    }
    return nullptr;
}

QStringList tst_ActivityCodeDialog::storedLocations(int codeId)
{
    // Goes from the code to its assignments, then from these to their readers and zones. One
    // assignment may have several links and gives an entry for each.
    const auto ofCode =
        screens.storedRelated(db::HandleType::ActivityCodeAssignmentCodeRelation_AssignmentsHandle, {codeId})
            .value(codeId);
    const auto readerLinks = screens.storedRelated(db::ActivityCodeAssignmentReaderRelation::ReaderHandle, ofCode);
    const auto zoneLinks = screens.storedRelated(db::ActivityCodeAssignmentZoneRelation::ZoneHandle, ofCode);
    QStringList locations;
    for (const auto& entity : screens.storedEntities(EntityType::ActivityCodeAssignment)) {
        if (!ofCode.contains(entity->getId()))
            continue;
        const QString mark = std::static_pointer_cast<db::ActivityCodeAssignment>(entity)->getIsDefault() ? "*" : "";
        // The id is turned back into the name it was stored under. An id that is not in the map
        // would give an empty name and so fail the comparison.
        for (const int reader : readerLinks.value(entity->getId()))
            locations << mark + readers.key(reader);
        for (const int zone : zoneLinks.value(entity->getId()))
            locations << mark + zones.key(zone);
    }
    // Sorted because the store promises no order. The asterisk sorts before letters, so the
    // expected lists are written as "*Gate", "Gate", "Hall".
    locations.sort();
    return locations;
}

void tst_ActivityCodeDialog::builtInCodesLockTheirFlags_data()
{
    QTest::addColumn<int>("code"); // of the seeded codes: 1, 2 and 4
    QTest::addColumn<bool>("worktimeEnabled");
    QTest::addColumn<bool>("exitEnabled");
    QTest::addColumn<bool>("info"); // an info button after the two boxes

    QTest::newRow("default worktime") << 1 << false << true << true;
    QTest::newRow("default leave") << 2 << false << false << true;
    QTest::newRow("any other code") << 4 << true << true << false;
}

void tst_ActivityCodeDialog::builtInCodesLockTheirFlags()
{
    QFETCH(int, code);
    QFETCH(bool, worktimeEnabled);
    QFETCH(bool, exitEnabled);
    QFETCH(bool, info);
    // Codes 1 and 2 have the same number and id, which initTestCase checks. Errand's id is looked
    // up instead, since its number 4 says nothing about its id.
    const int id = code == 4 ? seededCodes.at(2) : code;
    QVERIFY(inDialog(id, [&](CodeDialog& dialog) {
        QCOMPARE(child<QCheckBox>(dialog, "worktimeCheckbox")->isEnabled(), worktimeEnabled);
        QCOMPARE(child<QCheckBox>(dialog, "attendanceCheckbox")->isEnabled(), exitEnabled);
        auto* row = child<QHBoxLayout>(dialog, "worktimeInfoLayout");
        // Items 0 and 1 of the row are the two boxes, so an info button has to be item 2. For
        // other codes that place holds something else, the cast gives null and the result is
        // false; the count then shows one item less.
        QCOMPARE(bool(qobject_cast<client::InfoButton*>(row->itemAt(2)->widget())), info);
        QCOMPARE(row->count(), info ? 4 : 3);
        QCOMPARE(child<QSpinBox>(dialog, "codeSpinbox")->value(), code);
        dialog.reject();
    }));
}

void tst_ActivityCodeDialog::aNewCodeTakesTheFreeNumberAndTheDefaultLook_data()
{
    QTest::addColumn<QList<int>>("taken"); // beside the seeded 1, 2 and 4
    QTest::addColumn<int>("opened"); // the code handed to the dialog, 0 for none
    QTest::addColumn<int>("offered");

    // With 1, 2 and 4 seeded the first gap is 3. Taking 3 closes the row up to 4, so 5 is offered;
    // taking 3, 5 and 6 closes it up to 6, so 7 is.
    QTest::newRow("the gap below 4") << QList<int>() << 0 << 3;
    QTest::newRow("3 taken too") << QList<int>{3} << 0 << 5;
    QTest::newRow("a run up to 6") << QList<int>{3, 5, 6} << 0 << 7;
    // 9999 is an id, not a code number. The dialog is handed a code that the store does not hold
    // and has to behave as for a new one, offering 3.
    QTest::newRow("a code no longer stored") << QList<int>() << 9999 << 3;
}

// A new code gets the smallest free number, the default colour and the
// pictogram of new codes, which is the one marked.
void tst_ActivityCodeDialog::aNewCodeTakesTheFreeNumberAndTheDefaultLook()
{
    QFETCH(QList<int>, taken);
    QFETCH(int, opened);
    QFETCH(int, offered);
    for (const int code : taken)
        storeCode(code, QStringLiteral("Taken %1").arg(code), QString(), iconPath(ActivityCodeIcon::Work));
    QVERIFY(inDialog(opened, [&](CodeDialog& dialog) {
        QVERIFY(!dialog.code()->isPersistent());
        QCOMPARE(child<QSpinBox>(dialog, "codeSpinbox")->value(), offered);
        // The colour is kept as an int; going through QRgb and fromRgb gives an opaque colour, so
        // the comparison does not depend on the alpha bits.
        QCOMPARE(QColor::fromRgb(QRgb(dialog.code()->getColor())), common::ReportColors::Workhours);
        QCOMPARE(dialog.code()->getIcon(), iconPath(ActivityCodeIcon::Activity));
        // Gathers every marked button instead of looking at the expected one, so a second mark
        // left on another icon fails the comparison too.
        QStringList selected;
        for (QPushButton* button : dialog.icons()) {
            if (button->property("selected").toBool())
                selected << button->property("icon_name").toString();
        }
        QCOMPARE(selected, QStringList{iconPath(ActivityCodeIcon::Activity)});
        // The pictogram's enum value serves as index into the buttons, here and in the clicks of
        // other tests, so the grid has to list the pictograms in enum order.
        QVERIFY(dialog.icons().at(ActivityCodeIcon::Activity)->styleSheet().contains("3px solid"));
        dialog.reject();
    }));
}

void tst_ActivityCodeDialog::rulesRefuseWithTheirMessages_data()
{
    QTest::addColumn<int>("edited"); // 0: a new code, 4: the seeded "Errand" without an icon
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("payroll");
    QTest::addColumn<QString>("message");

    const QString nameRule = QStringLiteral("Activity codes must have a 1-50 characters long name.");
    // Two spaces count as no name, so blanks alone do not satisfy the rule. The row with 51
    // characters and the last row with 50 mark both sides of the upper limit.
    QTest::newRow("no name") << 0 << "  " << 3 << "" << nameRule;
    QTest::newRow("51 characters") << 0 << QString(51, 'n') << 3 << "" << nameRule;
    // Errand keeps its own name and number here. That the icon message appears, and not one about
    // a taken name or number, also shows that a code is not compared with itself.
    QTest::newRow("no icon") << 4 << "Errand" << 4 << ""
                             << "Please select an icon for the activity.";
    QTest::newRow("another code's name") << 0 << "Leave" << 3 << ""
                                         << "The name has already been taken";
    QTest::newRow("another code's number") << 0 << "Lunch" << 4 << ""
                                           << "Activity code already exists.";
    QTest::newRow("another code's payroll code") << 0 << "Lunch" << 3 << "P2"
                                                 << "The payroll code has already been taken.";
    // Two codes may both lack a payroll code; 50 characters are a name.
    QTest::newRow("no payroll code, like Errand") << 0 << QString(50, 'n') << 3 << ""
                                                  << "";
}

// OK with a broken rule keeps the dialog open with the rule's message and
// stores nothing; a form that keeps them all is stored.
void tst_ActivityCodeDialog::rulesRefuseWithTheirMessages()
{
    QFETCH(int, edited);
    QFETCH(QString, name);
    QFETCH(int, code);
    QFETCH(QString, payroll);
    QFETCH(QString, message);
    // Two recorders tell two kinds of message apart: a broken rule raises one modal box, counted
    // in warned, while told would hold boxes shown without blocking, such as a refused save, and
    // has to stay empty in all rows.
    fixtures::AsyncMessageBoxAnswers told;
    fixtures::MessageBoxAnswers warned(QMessageBox::Ok);
    const int before = screens.stored<db::ActivityCode>().size();
    QVERIFY(inDialog(edited ? seededCodes.at(2) : 0, [&](CodeDialog& dialog) {
        type(dialog, "nameLineEdit", name);
        setCode(dialog, code);
        type(dialog, "payrollCodeLineEdit", payroll);
        QTest::mouseClick(okButton(dialog), Qt::LeftButton);
        // A form that keeps the rules is not rejected here: its save has to close the dialog, and
        // inDialog fails the test if it does not.
        if (message.isEmpty())
            return;
        QCOMPARE(validation(dialog), message);
        QVERIFY(dialog.isVisible());
        dialog.reject();
    }));
    QCOMPARE(screens.stored<db::ActivityCode>().size(), before + (message.isEmpty() ? 1 : 0));
    QCOMPARE(warned.asked.size(), message.isEmpty() ? 0 : 1);
    QVERIFY2(told.asked.isEmpty(), qPrintable(told.titles().join('|')));
}

void tst_ActivityCodeDialog::theIconGridFollowsTheBackground_data()
{
    QTest::addColumn<QColor>("background");
    QTest::addColumn<bool>("lightIcons");
    QTest::addColumn<QString>("outline");

    QTest::newRow("white: dark icons, black outline") << QColor(Qt::white) << false << "#000000";
    // Neighbouring greys on either side of the step where the outline changes: both get light
    // icons, but from 64 down black would hardly show on the background, so the mark turns blue.
    // Icon scheme and outline are thus decided separately.
    QTest::newRow("grey 65: light icons, black outline") << QColor(65, 65, 65) << true << "#000000";
    QTest::newRow("grey 64: light icons, blue outline") << QColor(64, 64, 64) << true << "#0877ae";
}

// The grid holds one button per pictogram in two rows whatever the scheme,
// and the chosen icon stays marked; the new background is the code's.
void tst_ActivityCodeDialog::theIconGridFollowsTheBackground()
{
    QFETCH(QColor, background);
    QFETCH(bool, lightIcons);
    QFETCH(QString, outline);
    QVERIFY(inDialog(0, [&](CodeDialog& dialog) {
        QVERIFY(!dialog.drawsLightIcons()); // the default colour is light
        // Another icon than the default is chosen before the background changes, so the checks
        // below show that the choice survives the redrawing and does not fall back to the icon of
        // new codes.
        QTest::mouseClick(dialog.icons().at(ActivityCodeIcon::Coffee), Qt::LeftButton);
        chooseBackground(dialog, background);
        QCOMPARE(QColor::fromRgb(QRgb(dialog.code()->getColor())), background);
        QCOMPARE(dialog.drawsLightIcons(), lightIcons);
        // Read again after the change: icons() returns a copy of the list, and a copy taken
        // earlier could hold buttons of the former grid.
        const auto icons = dialog.icons();
        QCOMPARE(icons.size(), ActivityCodeIcon::getAllAvailable(ActivityCodeIcon::Stored).size());
        QCOMPARE(child<QWidget>(dialog, "iconsWrapper")->minimumHeight(), 180);
        for (int n = 0; n < icons.size(); ++n) {
            const bool chosen = n == ActivityCodeIcon::Coffee;
            QCOMPARE(icons.at(n)->property("selected").toBool(), chosen);
            // The whole style is compared, not a part of it. For grey 64 the background is
            // "#404040", and the chosen button reads "3px solid #0877ae;" while every other one
            // has no border.
            const QString expected =
                QStringLiteral("background-color: %1; border: %2")
                    .arg(background.name(), chosen ? QString("3px solid " + outline + ";") : QString("none"));
            QCOMPARE(icons.at(n)->styleSheet(), expected);
        }
        QCOMPARE(dialog.code()->getIcon(), iconPath(ActivityCodeIcon::Coffee));
        dialog.reject();
    }));
}

// Zones and terminal readers, each group of its own, never an exception
// nor a reader of kind 0; the stored restriction is checked, one chosen row
// per location, and the box switches the frame and the empty text.
void tst_ActivityCodeDialog::theSelectorOffersTerminalLocationsAndShowsTheRestriction()
{
    const int visit = storeCode(5, QStringLiteral("Visit"), QString(), iconPath(ActivityCodeIcon::Business), true);
    storeAssignment(visit, false, 0, zones.value("Hall"));
    QVERIFY(inDialog(visit, [&](CodeDialog& dialog) {
        auto* model = dialog.locations();
        // Desk and Vault are missing as attendance exceptions and Plain because of its kind, which
        // leaves one location in each group.
        QCOMPARE(listed(*model), (QStringList{"Readers: Gate", "Zones: Hall"}));
        QCOMPARE(model->getCheckedEntityIds(), QList<int>{zones.value("Hall")});
        QCOMPARE(dialog.chosen()->rowCount(), 1);
        auto* restrict = child<QCheckBox>(dialog, "restrictCheckbox");
        auto* frame = child<QWidget>(dialog, "locationsWrapper");
        QVERIFY(restrict->isChecked());
        QVERIFY(frame->isEnabled());
        // Taking the restriction off disables the frame but keeps the ticks, so an operator who
        // clicks the box twice gets his choice back. What becomes of the ticks is decided on
        // saving.
        QTest::mouseClick(restrict, Qt::LeftButton);
        QVERIFY(!frame->isEnabled());
        QCOMPARE(model->getCheckedEntityIds(), QList<int>{zones.value("Hall")});
        // With nothing ticked the selector says where the code may be used.
        QVERIFY(dialog.check("Hall", false));
        auto* picked = child<QLineEdit>(dialog, "entitySelector");
        QCOMPARE(picked->placeholderText(), QStringLiteral("Every location"));
        QTest::mouseClick(restrict, Qt::LeftButton);
        QCOMPARE(picked->placeholderText(), QStringLiteral("Nowhere"));
        QVERIFY(dialog.check("Hall", true));
        // Unticked and ticked again, a location keeps its assignment.
        QVERIFY(dialog.check("Gate", true));
        const auto gate = dialog.assignmentAt("Gate");
        QVERIFY(gate);
        QVERIFY(dialog.check("Gate", false));
        // The row of Gate goes from the chosen list when it is unticked, though its assignment is
        // kept aside; Hall is the one left.
        QCOMPARE(dialog.chosen()->rowCount(), 1);
        QVERIFY(dialog.check("Gate", true));
        // Compares pointers, not contents: a new assignment for Gate with equal values would fail
        // here.
        QCOMPARE(dialog.assignmentAt("Gate"), gate);
        QCOMPARE(dialog.chosen()->rowCount(), 2);
        dialog.reject();
    }));
}

void tst_ActivityCodeDialog::aLoneGroupIsListedFlatAndTicksTheSame_data()
{
    QTest::addColumn<QString>("without"); // "terminals": Gate and Desk made kind 0; "zones": both removed
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("tick");

    QTest::newRow("both kinds: grouped") << "" << QStringList{"Readers: Gate", "Zones: Hall"}
                                         << QStringList{"Gate", "Hall"};
    QTest::newRow("no terminal reader: the zones flat") << "terminals" << QStringList{"Hall"} << QStringList{"Hall"};
    QTest::newRow("no zone: the readers flat") << "zones" << QStringList{"Gate"} << QStringList{"Gate"};
}

// Without readers or without zones there is no group row; a location ticked
// there is stored as one ticked in its group.
void tst_ActivityCodeDialog::aLoneGroupIsListedFlatAndTicksTheSame()
{
    QFETCH(QString, without);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, tick);
    // The hidden Desk counts too: the groups are decided before the filter.
    const auto terminals = [this](int kind) {
        auto set = std::make_shared<DataSet>();
        for (const auto& reader : screens.stored<db::Reader>()) {
            // Both terminals change together. If Desk kept its kind there would still be a
            // terminal reader, and the readers' group would stay although none of its members is
            // shown.
            if (reader->getId() == readers.value("Gate") || reader->getId() == readers.value("Desk")) {
                reader->setKind(db::intToReaderKind(kind));
                set->addEntities({reader}, DataSet::updatedTag + db::Reader::typeName);
            }
        }
        persist(set);
    };
    auto gone = std::make_shared<DataSet>();
    if (without == "terminals")
        terminals(0);
    if (without == "zones") {
        for (const auto& zone : screens.stored<db::AccessZone>())
            gone->addEntities({zone}, DataSet::deletedTag + db::AccessZone::typeName);
        persist(gone);
    }
    // Back as seeded for the next tests, also after a failure.
    const auto restore = qScopeGuard([&] {
        if (without == "terminals")
            terminals(2);
        // The zones are stored anew and get new ids, which storeZones enters in the map. That is
        // why the tests ask the map each time.
        if (without == "zones")
            storeZones();
    });
    const int visit = storeCode(5, QStringLiteral("Visit"), QString(), iconPath(ActivityCodeIcon::Business), true);
    QVERIFY(inDialog(visit, [&](CodeDialog& dialog) {
        QCOMPARE(listed(*dialog.locations()), shown);
        for (const QString& location : tick)
            QVERIFY2(dialog.check(location, true), qPrintable(location));
        QCOMPARE(dialog.chosen()->rowCount(), tick.size());
        QTest::mouseClick(okButton(dialog), Qt::LeftButton);
    }));
    QVERIFY(storedCode("Visit")->getLocationRestricted());
    // Works as an exact comparison because the ticked names are in sorted order and none of the
    // new assignments is a default one, so no entry carries an asterisk.
    QCOMPARE(storedLocations(visit), tick);
}

void tst_ActivityCodeDialog::savingKeepsOnlyTheChosenLocations_data()
{
    QTest::addColumn<bool>("restricted");
    QTest::addColumn<QStringList>("check"); // ticked on top of Hall, which is stored
    QTest::addColumn<QStringList>("uncheck");
    QTest::addColumn<QStringList>("stored");

    // The default assignment at Gate stays only beside a chosen Gate.
    QTest::newRow("Gate chosen: the default at Gate stays")
        << true << QStringList{"Gate"} << QStringList() << QStringList{"*Gate", "Gate", "Hall"};
    // Two locations start out stored: Hall as an ordinary assignment and Gate as a default one.
    // With Gate not ticked, the restricted code loses the default there, and Hall is all that is
    // left.
    QTest::newRow("Hall alone: the default at Gate loses it")
        << true << QStringList() << QStringList() << QStringList{"Hall"};
    QTest::newRow("Hall unticked: its assignment loses it")
        << true << QStringList{"Gate"} << QStringList{"Hall"} << QStringList{"*Gate", "Gate"};
    // Gate is ticked and Hall is stored, yet both ordinary assignments vanish with the
    // restriction. The default at Gate stays, as it does not come from the selector.
    QTest::newRow("not restricted: only the defaults stay")
        << false << QStringList{"Gate"} << QStringList() << QStringList{"*Gate"};
}

void tst_ActivityCodeDialog::savingKeepsOnlyTheChosenLocations()
{
    QFETCH(bool, restricted);
    QFETCH(QStringList, check);
    QFETCH(QStringList, uncheck);
    QFETCH(QStringList, stored);
    const int visit = storeCode(5, QStringLiteral("Visit"), QString(), iconPath(ActivityCodeIcon::Business), true);
    storeAssignment(visit, false, 0, zones.value("Hall"));
    storeAssignment(visit, true, readers.value("Gate"), 0);
    QVERIFY(inDialog(visit, [&](CodeDialog& dialog) {
        for (const QString& location : check)
            QVERIFY(dialog.check(location, true));
        for (const QString& location : uncheck)
            QVERIFY(dialog.check(location, false));
        if (!restricted)
            QTest::mouseClick(child<QCheckBox>(dialog, "restrictCheckbox"), Qt::LeftButton);
        QTest::mouseClick(okButton(dialog), Qt::LeftButton);
    }));
    QCOMPARE(storedCode("Visit")->getLocationRestricted(), restricted);
    QCOMPARE(storedLocations(visit), stored);
}

// Created with a name, payroll code, icon and two locations; renamed with
// one location taken back; then removed.
void tst_ActivityCodeDialog::aRestrictedCodeIsCreatedEditedAndRemoved()
{
    fixtures::AsyncMessageBoxAnswers told;
    QVERIFY(inDialog(0, [&](CodeDialog& dialog) {
        type(dialog, "nameLineEdit", "Smoke break");
        type(dialog, "payrollCodeLineEdit", "SB");
        // The box starts ticked for a new code, so this click takes the attendance flag off, which
        // is checked on the stored code below.
        QTest::mouseClick(child<QCheckBox>(dialog, "attendanceCheckbox"), Qt::LeftButton);
        QTest::mouseClick(dialog.icons().at(ActivityCodeIcon::Smoking), Qt::LeftButton);
        QTest::mouseClick(child<QCheckBox>(dialog, "restrictCheckbox"), Qt::LeftButton);
        QVERIFY(dialog.check("Gate", true));
        QVERIFY(dialog.check("Hall", true));
        QTest::mouseClick(okButton(dialog), Qt::LeftButton);
    }));
    auto code = storedCode("Smoke break");
    QVERIFY2(code, qPrintable(told.titles().join('|')));
    // No number was typed: 3 is the free one the dialog offered.
    QCOMPARE(code->getCode(), 3);
    QCOMPARE(code->getPayrollCode(), QStringLiteral("SB"));
    QCOMPARE(code->getIcon(), iconPath(ActivityCodeIcon::Smoking));
    QVERIFY(code->getLocationRestricted());
    QVERIFY(!code->getIsAttendance());
    QCOMPARE(storedLocations(code->getId()), (QStringList{"Gate", "Hall"}));

    QVERIFY(inDialog(code->getId(), [&](CodeDialog& dialog) {
        QCOMPARE(dialog.locations()->getCheckedEntities().size(), 2);
        type(dialog, "nameLineEdit", "Short break");
        QVERIFY(dialog.check("Gate", false));
        QTest::mouseClick(okButton(dialog), Qt::LeftButton);
    }));
    QVERIFY(!storedCode("Smoke break"));
    // The same id shows that the rename changed the stored code and did not add a second one under
    // the new name.
    QCOMPARE(storedCode("Short break")->getId(), code->getId());
    QCOMPARE(storedLocations(code->getId()), QStringList{"Hall"});

    QVERIFY(inDialog(code->getId(), [&](CodeDialog& dialog) {
        // Removal is tried on a code that still has an assignment at Hall, so the save has to cope
        // with that link as well.
        dialog.removeCode();
        QTest::mouseClick(okButton(dialog), Qt::LeftButton);
    }));
    QVERIFY(!storedCode("Short break"));
    QVERIFY2(told.asked.isEmpty(), qPrintable(told.titles().join('|')));
}

void tst_ActivityCodeDialog::refusedSavesStoreNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");

    // Another workstation stores code 3 while the dialog offers it.
    QTest::newRow("a code stored meanwhile") << "duplicate"
                                             << "Activity code already exists.";
    QTest::newRow("a built-in code removed") << "builtin"
                                             << "The built-in activity codes cannot be removed.";
}

void tst_ActivityCodeDialog::refusedSavesStoreNothing()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    fixtures::AsyncMessageBoxAnswers told;
    // A list of "number name" entries, such as "1 Worktime", taken before the dialog opens.
    // Sorted, so that the order in which the store returns the codes plays no part.
    const QStringList before = [this] {
        QStringList names;
        for (const auto& code : screens.stored<db::ActivityCode>())
            names << QStringLiteral("%1 %2").arg(code->getCode()).arg(code->getName());
        names.sort();
        return names;
    }();
    QVERIFY(inDialog(kind == "builtin" ? 1 : 0, [&](CodeDialog& dialog) {
        if (kind == "builtin") {
            dialog.removeCode();
        } else {
            type(dialog, "nameLineEdit", "Lunch");
            if (kind == "duplicate")
                storeCode(3, QStringLiteral("Elsewhere"), QString(), QString());
        }
        QTest::mouseClick(okButton(dialog), Qt::LeftButton);
        // The refusal comes back from the backend after the click, so the box has to be waited
        // for. The dialog must still be open then, which lets the operator correct his entry; the
        // test closes it itself.
        QTRY_VERIFY_WITH_TIMEOUT(!told.asked.isEmpty(), Patience);
        QVERIFY(dialog.isVisible());
        dialog.reject();
    }));
    QCOMPARE(told.titles(), QStringList{"Error during saving"});
    QVERIFY2(told.asked.first().text.contains(reason), qPrintable(told.asked.first().text));
    QVERIFY(!storedCode("Lunch"));
    QVERIFY(storedCode("Worktime"));
    // In the duplicate case the test itself has stored "Elsewhere", so the list differs from the
    // one before. There the missing "Lunch" is the proof that nothing was saved.
    if (kind != "duplicate") {
        QStringList names;
        for (const auto& code : screens.stored<db::ActivityCode>())
            names << QStringLiteral("%1 %2").arg(code->getCode()).arg(code->getName());
        names.sort();
        QCOMPARE(names, before);
    }
}

// Read access alone: the code is shown but takes no input, only Cancel is
// offered and the label says why, also once the form's checks have been
// cleared; holding no lock, he keeps out neither an editor of the codes, who
// opens the dialog meanwhile, nor one of the zones and readers. The backend
// refuses his save all the same.
void tst_ActivityCodeDialog::anOperatorWhoMayOnlyReadKeepsNobodyOut()
{
    const int visit =
        storeCode(5, QStringLiteral("Visit"), QStringLiteral("V"), iconPath(ActivityCodeIcon::Business), true);
    storeAssignment(visit, false, 0, zones.value("Hall"));
    fixtures::MessageBoxAnswers asked(QMessageBox::Ok);
    fixtures::AsyncMessageBoxAnswers told;
    const auto reader = screens.openSession(Reader);
    // Has to come before the dialog is opened, because a component takes its session when it is
    // built. Switching later would leave the dialog with the clerk's rights.
    screens.actAs(reader);
    QVERIFY(inDialog(visit, [&](CodeDialog& dialog) {
        for (const char* name : {"nameLineEdit", "payrollCodeLineEdit"})
            QVERIFY2(child<QLineEdit>(dialog, name)->isReadOnly(), name);
        QVERIFY(child<QSpinBox>(dialog, "codeSpinbox")->isReadOnly());
        for (const char* name : {"worktimeCheckbox", "attendanceCheckbox", "colorComboBox", "iconsWrapper",
                                 "restrictCheckbox", "locationsWrapper"})
            QVERIFY2(!child<QWidget>(dialog, name)->isEnabled(), name);
        QCOMPARE(child<QDialogButtonBox>(dialog, "buttonBox")->standardButtons(), QDialogButtonBox::Cancel);
        QCOMPARE(validation(dialog), QStringLiteral("Read-only: you may view the activity codes but not change them."));
        QVERIFY(child<QLabel>(dialog, "validationLabel")->isVisible());
        // The keys are really sent; the text staying "Visit" shows that the edit refuses input and
        // does not merely look read-only.
        type(dialog, "nameLineEdit", "Lunch");
        QCOMPARE(child<QLineEdit>(dialog, "nameLineEdit")->text(), QStringLiteral("Visit"));
        QCOMPARE(dialog.locations()->getCheckedEntityIds(), QList<int>{zones.value("Hall")});

        const auto rival = screens.openSession(Rival);
        const auto locks = ProgramHarness::facade<common::IResourceLockService>();
        // Write locks on both sets clash with a read lock on them. That Rival gets them while the
        // dialog is open proves that the dialog holds none, not even the read locks an editing
        // dialog takes.
        const Locks places{
            {{common::LockableResource::EntitySetKind, EntityType::AccessZone, -1}, common::ResourceLockType::Write},
            {{common::LockableResource::EntitySetKind, EntityType::Reader, -1}, common::ResourceLockType::Write}};
        const auto placesTask = locks->acquireLocks(places, rival->getCallerContext());
        // An empty string means the task went through; the result checked next tells whether the
        // locks were granted, which is a separate question.
        QCOMPARE(ProgramHarness::failureOf(placesTask), QString());
        QVERIFY(placesTask->result);
        QCOMPARE(ProgramHarness::failureOf(locks->releaseLocks(places, rival->getCallerContext())), QString());

        // Dialogs built from here on belong to Rival, while the one already open keeps the
        // reader's session. Both are open at once in what follows.
        screens.actAs(rival);
        const auto code = std::make_shared<db::ActivityCode>(true, nullptr, visit);
        // Made directly, not through inDialog: a second exec() would block these steps, whereas
        // show() returns and lets the test wait for the editor beside the first dialog.
        QPointer<CodeDialog> editor =
            dynamic_cast<CodeDialog*>(fixtures::ScreenFixture::dialog<common::IActivityCodeDialog>({code, {}}));
        QVERIFY(editor);
        // A failed check leaves no editor behind for a later test to find.
        const auto dropEditor = qScopeGuard([&] { delete editor.data(); });
        editor->initialize();
        editor->show();
        // An enabled OK button is the sign that the editor has its locks, including the write lock
        // on the codes. The reader's open dialog has therefore not stood in its way.
        QTRY_VERIFY_WITH_TIMEOUT(editor->isInitialized() && okButton(*editor) && okButton(*editor)->isEnabled(),
                                 Patience);
        QVERIFY(!child<QLineEdit>(*editor, "nameLineEdit")->isReadOnly());
        QVERIFY(child<QCheckBox>(*editor, "restrictCheckbox")->isEnabled());
        QCOMPARE(validation(*editor), QString());
        dialog.reject();
    }));
    QVERIFY2(asked.asked.isEmpty(), qPrintable(asked.asked.isEmpty() ? QString() : asked.asked.first().title));
    QVERIFY2(told.asked.isEmpty(), qPrintable(told.titles().join('|')));

    // From here the dialog is left out and the save goes straight to the facade in the reader's
    // name, so the refusal has to come from the backend and not from a disabled button. init()
    // switches the facades back to the clerk.
    screens.serveFacades(reader->getCallerContext());
    auto set = std::make_shared<DataSet>();
    auto lunch = create<db::ActivityCode>(set);
    lunch->setCode(3);
    lunch->setName(QStringLiteral("Lunch"));
    const auto attendance = ProgramHarness::facade<common::IAttendanceAPIService>();
    const QString refused =
        ProgramHarness::failureOf(attendance->saveActivityCode(lunch->getId(), set, reader->getCallerContext()));
    QVERIFY2(refused.contains(QStringLiteral("Access denied")), qPrintable(refused));
    QVERIFY(!storedCode("Lunch"));
}

void tst_ActivityCodeDialog::theSaveSendsEveryGroupOfItsFiveKinds_data()
{
    QTest::addColumn<QString>("tick"); // a location ticked before OK, if any
    QTest::addColumn<QStringList>("filled"); // the groups that are not empty

    // An untouched dialog still sends its save, with all groups present and none filled. An
    // unchanged code is thus not reported as updated.
    QTest::newRow("nothing edited") << QString() << QStringList();
    // Gate is a reader, so the new assignment brings a code link and a reader link; the group for
    // zone links is sent empty.
    QTest::newRow("Gate ticked") << "Gate"
                                 << QStringList{"created ActivityCodeAssignment",
                                                "created ActivityCodeAssignmentCodeRelation",
                                                "created ActivityCodeAssignmentReaderRelation"};
}

// The code, its assignments and their three links, each with its deleted,
// created and updated group, empty or not, under the code's id.
void tst_ActivityCodeDialog::theSaveSendsEveryGroupOfItsFiveKinds()
{
    QFETCH(QString, tick);
    QFETCH(QStringList, filled);
    const int visit = storeCode(5, QStringLiteral("Visit"), QString(), iconPath(ActivityCodeIcon::Business), true);
    storeAssignment(visit, false, 0, zones.value("Hall"));
    // The list is shared by the whole run, and the saves of earlier tests and rows would otherwise
    // be counted below.
    RecordedSaves::saves.clear();
    fixtures::AsyncMessageBoxAnswers told;
    fixtures::MessageBoxAnswers asked(QMessageBox::Ok);
    QVERIFY(inDialog(visit, [&](CodeDialog& dialog) {
        if (!tick.isEmpty())
            QVERIFY(dialog.check(tick, true));
        QTest::mouseClick(okButton(dialog), Qt::LeftButton);
    }));
    QVERIFY2(told.asked.isEmpty(), qPrintable(told.asked.isEmpty() ? QString() : told.asked.first().text));
    QVERIFY(asked.asked.isEmpty());
    QCOMPARE(RecordedSaves::saves.size(), 1);
    QCOMPARE(RecordedSaves::saves.first().first, visit);
    const auto& sent = *RecordedSaves::saves.first().second;
    QStringList groups;
    QStringList nonEmpty;
    // A key is a tag followed by a type name, possibly with namespaces. The tag is cut off and the
    // last part after "::" kept, so a key ending in "db::ActivityCode" becomes the tag, a blank
    // and "ActivityCode". Keys with none of the three tags are passed over.
    const auto note = [&](const QString& key, bool empty) {
        for (const auto& tag : {DataSet::deletedTag, DataSet::createdTag, DataSet::updatedTag}) {
            if (key.startsWith(tag)) {
                const QString group = QStringLiteral("%1 %2").arg(tag, key.mid(tag.size()).section("::", -1));
                groups << group;
                if (!empty)
                    nonEmpty << group;
            }
        }
    };
    for (auto it = sent.getTaggedEntities().cbegin(); it != sent.getTaggedEntities().cend(); ++it)
        note(it.key(), it.value().isEmpty());
    for (auto it = sent.getTaggedRelations().cbegin(); it != sent.getTaggedRelations().cend(); ++it)
        note(it.key(), it.value().isEmpty());
    // Five kinds (the code, its assignments and the links to code, reader and zone) times three
    // tags. Empty groups count, so leaving one out fails here even though no data would be lost.
    QCOMPARE(groups.size(), 15);
    nonEmpty.sort();
    QStringList expected;
    // The rows are written with the readable word "created"; it is replaced by the real tag here,
    // in the first word alone, so that the entries have the form that note() builds.
    for (const QString& group : filled)
        expected << group.section(' ', 0, 0).replace("created", DataSet::createdTag) + ' ' + group.section(' ', 1);
    expected.sort();
    QCOMPARE(nonEmpty, expected);
}

void tst_ActivityCodeDialog::anotherOperatorsLocksKeepItReadOnly_data()
{
    QTest::addColumn<int>("type"); // of the entity set another operator locks
    QTest::addColumn<int>("lock");
    QTest::addColumn<bool>("editable");

    QTest::newRow("the codes, for writing")
        << int(EntityType::ActivityCode) << int(common::ResourceLockType::Write) << false;
    QTest::newRow("the zones, for writing")
        << int(EntityType::AccessZone) << int(common::ResourceLockType::Write) << false;
    // The dialog only reads readers and zones.
    QTest::newRow("the readers, for reading") << int(EntityType::Reader) << int(common::ResourceLockType::Read) << true;
}

// The dialog writes the codes and reads the zones and readers: a lock of
// another operator that clashes keeps it read-only, naming him.
void tst_ActivityCodeDialog::anotherOperatorsLocksKeepItReadOnly()
{
    QFETCH(int, type);
    QFETCH(int, lock);
    QFETCH(bool, editable);
    const auto rival = screens.openSession(Rival);
    const auto locks = ProgramHarness::facade<common::IResourceLockService>();
    const Locks held{{{common::LockableResource::EntitySetKind, EntityType(type), -1}, common::ResourceLockType(lock)}};
    // The last test's dialog may still be letting its locks go.
    const auto acquired = [&] {
        const auto task = locks->acquireLocks(held, rival->getCallerContext());
        task->runUnmanaged();
        return QTest::qWaitFor([&] { return task->isEnded(); }, Patience) && task->isFinished() && task->result;
    };
    QVERIFY(QTest::qWaitFor(acquired, Patience));
    screens.actAs(screens.clerk);
    fixtures::MessageBoxAnswers asked(QMessageBox::Ok);
    // Opened without inDialog, whose ready condition asks for an enabled OK button. Here the
    // button exists but stays disabled when the locks clash, so the steps would never run.
    auto* made = fixtures::ScreenFixture::dialog<common::IActivityCodeDialog>({nullptr, {}});
    QPointer<CodeDialog> dialog = dynamic_cast<CodeDialog*>(made);
    QVERIFY(dialog);
    dialog->initialize();
    dialog->show();
    if (editable) {
        QTRY_VERIFY_WITH_TIMEOUT(dialog->isInitialized() && okButton(*dialog)->isEnabled(), Patience);
        QVERIFY(asked.asked.isEmpty());
    } else {
        // The box appears once the attempt to lock has been answered, so it is waited for. The
        // recorder has already answered it with OK, and the dialog is then looked at in its
        // read-only state.
        QTRY_COMPARE_WITH_TIMEOUT(asked.asked.size(), 1, Patience);
        QCOMPARE(asked.asked.first().title, QStringLiteral("Read-only mode"));
        QVERIFY2(asked.asked.first().text.contains(Rival), qPrintable(asked.asked.first().text));
        QVERIFY(!okButton(*dialog)->isEnabled());
    }
    // Nothing else closes a dialog that was merely shown, so it is deleted here, before the
    // rival's lock is given back. The lock has to go as well, or the next row and test would run
    // into it.
    delete dialog.data();
    QCOMPARE(ProgramHarness::failureOf(locks->releaseLocks(held, rival->getCallerContext())), QString());
}

// QTEST_MAIN creates the QApplication that the widgets need. The moc output is included after it
// because classes with Q_OBJECT are declared in this source file and not in a header.
QTEST_MAIN(tst_ActivityCodeDialog)
#include "tst_ActivityCodeDialog.moc"
