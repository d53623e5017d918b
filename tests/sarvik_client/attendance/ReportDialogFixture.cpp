/*
 * Seeds a small site in the store and drives the report dialog over it in the running program. The
 * seeding in start() goes in order of dependence: departments and users are stored first, their
 * ids are then collected by name in idOf, and only after the readers have joined them there can
 * passage() turn names into events. A hook registered last adds the report types to a dialog.
 * runDialog() arranges the steps before it opens the dialog, and the free helpers are what such
 * steps use to look into its widgets and click them.
 */
#include "ReportDialogFixture.h"

#include "NextDialog.h"
#include "StoreSeeding.h"

#include "reports/MultipleUsersSummaryReportProvider.h"
#include "session/IClientHookRegistry.h"
#include "session/IMainWindow.h"
#include "ui/UIFactory.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentAdministratorsRelation.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/SavedFilter.h"
#include "sarvik/db/User.h"

#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

using namespace sarvik;
using client::WorktimeReportDialog;
using Level = db::AdminPrivilegeAccessLevel;

namespace reportdialog {

namespace {

// The summary report, offered where only events are exported, as a plug-in does.
class EventsSummaryProvider : public client::MultipleUsersSummaryReportProvider
{
public:
    using MultipleUsersSummaryReportProvider::MultipleUsersSummaryReportProvider;
    // The inherited constructors let offer() build this type with the same five arguments as the
    // providers a test names itself.
    bool allowedForEventsOnly() const override { return true; }
};

} // namespace

// runDialog() passes this as the condition for its steps, so that they do not touch widgets of a
// dialog still being set up.
bool ready(WorktimeReportDialog& dialog)
{
    return dialog.isInitialized();
}

QComboBox* reportTypes(QWidget& dialog)
{
    return dialog.findChild<QComboBox*>(QStringLiteral("reportTypesComboBox"));
}

QStringList typeNames(QWidget& dialog)
{
    QStringList names;
    for (int i = 0; i < reportTypes(dialog)->count(); ++i)
        names << reportTypes(dialog)->itemText(i);
    return names;
}

// A missing or hidden button fails the test, but QVERIFY leaves this function only: the caller's
// next steps still run, and runDialog() reports the failure at its end. Visibility is asked
// relative to the dialog, so a button on a hidden panel counts as hidden.
void clickButton(QWidget& dialog, const char* name)
{
    auto* button = dialog.findChild<QPushButton*>(QString::fromLatin1(name));
    QVERIFY(button && button->isVisibleTo(&dialog));
    QTest::mouseClick(button, Qt::LeftButton);
}

void ReportDialogFixture::start(const Offer& offerTypes)
{
    program.start();
    // After this return idOf is empty and no hook is registered.
    if (!screens.isStarted())
        return; // skipped: no database for this run
    screens.addOperator(QStringLiteral("reader"),
                        {{common::Privilege::of<common::IBasicReportsPage>().getKey(), int(Level::ReadAccess)}});
    backend::StoreEntityService& store = screens.store();
    auto set = std::make_shared<common::DataSet>();
    auto sales = std::static_pointer_cast<db::Department>(store.create(db::EntityType::Department));
    sales->setName(QStringLiteral("Sales"));
    set->addEntities({sales}, common::DataSet::createdTag + db::Department::typeName);
    auto stores = std::static_pointer_cast<db::Department>(store.create(db::EntityType::Department));
    stores->setName(QStringLiteral("Stores"));
    set->addEntities({stores}, common::DataSet::createdTag + db::Department::typeName);
    common::DataSet::RelationSet memberships;
    for (const QString& name : {QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cid")}) {
        auto user = std::static_pointer_cast<db::User>(store.create(db::EntityType::User));
        user->setDisplayName(name);
        user->setFirstName(name);
        user->setIsActive(true);
        set->addEntities({user}, common::DataSet::createdTag + db::User::typeName);
        // The user's id comes first, the department's second. Cid goes to Stores, Ann and Bob to
        // Sales. The ids are those given at creation, so users, departments and memberships can be
        // stored together in one set.
        memberships << common::RelationWithKeys(std::make_shared<db::DepartmentUserRelation>(), user->getId(),
                                                (name == QStringLiteral("Cid") ? stores : sales)->getId());
    }
    set->addRelations(memberships, common::DataSet::createdTag);
    store.persistDataSet(set);
    for (const auto& user : screens.stored<db::User>())
        idOf.insert(user->getDisplayName(), user->getId());
    // The clerk changes Sales' worktime data.
    fixtures::StoreChanges administered(store);
    auto relation = std::make_shared<db::DepartmentAdministratorsRelation>();
    relation->setAccessLevel(db::DepartmentAdministratorsRelationAccessLevel::Modify);
    administered.link(relation, adminId(fixtures::Clerk), sales->getId());
    administered.persist();
    auto hall = std::static_pointer_cast<db::Door>(store.create(db::EntityType::Door));
    hall->setName(QStringLiteral("Hall"));
    store.persist(db::EntityType::Door, hall);
    // The direction belongs to the link between door and reader, not to the reader: an event at
    // Entry is a way into Hall, one at Exit a way out.
    for (const auto& [name, direction] : {qMakePair(QStringLiteral("Entry"), db::DoorReaderRelationDirection::In),
                                          qMakePair(QStringLiteral("Exit"), db::DoorReaderRelationDirection::Out)}) {
        auto reader = std::static_pointer_cast<db::Reader>(store.create(db::EntityType::Reader));
        reader->setDerivedName(name);
        store.persist(db::EntityType::Reader, reader);
        idOf.insert(name, reader->getId());
        store.linkRelation(db::DoorReaderRelation::ReadersHandle, hall, reader,
                           std::make_shared<db::DoorReaderRelation>(direction));
    }
    // Monday to Friday, 4 to 8 May 2026: in at 08:00 and out at 16:30, so 8:30 inside on each day
    // and ten events in all.
    for (int day = 0; day < 5; ++day) {
        passage(QStringLiteral("Ann"), QDateTime(Monday.addDays(day), QTime(8, 0)), QStringLiteral("Entry"));
        passage(QStringLiteral("Ann"), QDateTime(Monday.addDays(day), QTime(16, 30)), QStringLiteral("Exit"));
    }
    const auto hooks = client::InjectorHelper::getInstance()->get<client::core::IClientHookRegistry>();
    // The hook holds its own copy of offerTypes, because it is called for dialogs opened long
    // after the reference passed to start() may have ended.
    hooks->addReportProviderHook(&plugin, [offerTypes](common::IReportDialog* dialog) {
        offerTypes(dialog);
        offer<EventsSummaryProvider>(dialog);
    });
}

void ReportDialogFixture::stop()
{
    program.stop();
}

void ReportDialogFixture::begin()
{
    QVERIFY(program.openMainWindow(fixtures::Clerk));
}

void ReportDialogFixture::end()
{
    program.closeMainWindow();
    // Only saved filters go; the users, doors and events of start() stay for the next test.
    screens.removeStored({db::EntityType::SavedFilter});
}

// Both names must already be in idOf: value() gives 0 for an unknown one, and the event would then
// carry that id.
void ReportDialogFixture::passage(const QString& user, const QDateTime& time, const QString& reader)
{
    auto e = std::static_pointer_cast<db::Event>(screens.store().create(db::EntityType::Event));
    fixtures::grantedPassage(*e, idOf.value(user), idOf.value(reader), time);
    screens.store().persist(db::EntityType::Event, e);
}

bool ReportDialogFixture::runDialog(const QMap<QString, QVariant>& args,
                                    const std::function<void(WorktimeReportDialog&)>& steps)
{
    bool ran = false;
    // Becomes null when the dialog is destroyed, which is how the wait below tells a dialog that
    // is gone from one merely hidden.
    QPointer<WorktimeReportDialog> opened;
    // Arranged before the dialog opens, since exec() holds its caller in an event loop until the
    // dialog closes.
    inNextDialog<WorktimeReportDialog>(
        [&](WorktimeReportDialog& dialog) {
            opened = &dialog;
            steps(dialog);
            ran = true;
        },
        ready);
    client::UIFactory::openDialog<common::IReportDialog>(
        program.mainWindow()->widget(), {args}, [](common::IReportDialog* dialog) { dialog->dialog()->exec(); });
    // The steps have to close the dialog themselves. One left open uses up the 20 seconds, is
    // rejected so that it does not stay in the way of later tests, and makes the result false.
    const bool closed = QTest::qWaitFor([&] { return ran && !opened; }, Patience);
    if (opened)
        opened->reject();
    // A failed check inside the steps only returns from them, so ran is true even then; the test's
    // own state has to be asked as well.
    return ran && closed && !QTest::currentTestFailed();
}

int ReportDialogFixture::adminId(const QString& name)
{
    for (const auto& admin : screens.stored<db::Administrator>()) {
        if (admin->getUsername() == name)
            return admin->getId();
    }
    // No administrator has that name; callers get 0 rather than a failure.
    return 0;
}

} // namespace reportdialog
