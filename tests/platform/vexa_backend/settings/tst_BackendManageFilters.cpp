// The filter-management dialog's data: the operator's own saved filters with
// its record, and the changes a client's entity manager sends back, checked
// against the same ownership and naming rules as single saves. Another
// operator's filters and dashboard pins are never taken over, renamed or
// removed through a data set, however it names them.
#include "BackendFixture.h"

#include "sarvik/common/APIException.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/ISettingsAPIService.h"
#include "sarvik/common/ISettingsService.h"
#include "sarvik/db/AdminGroup.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/DashboardSettings.h"
#include "sarvik/db/DashboardSettingsAdminRelation.h"
#include "sarvik/db/PageShortcuts.h"
#include "sarvik/db/SavedFilter.h"
#include "sarvik/db/SavedFilterAdminGroupRelation.h"
#include "sarvik/db/SavedFilterAdminRelation.h"

#include <QtTest>

#include <algorithm>

using namespace sarvik;
using common::CallerContext;
using common::DataSet;
using common::RelationWithKeys;
using FilterType = db::SavedFilterFilterType;
using Filters = QList<std::shared_ptr<db::SavedFilter>>;

namespace {

// The second operator of these tests. init() creates the account and logs it in, so that rows can
// reach for records whose owner is not the caller.
const QString ClerkName = QStringLiteral("clerk");
const QString ClerkPassword = QStringLiteral("Clerk-Secret-1");

// The filter made here has neither an id nor an owner. A test that links it inside a data set
// gives it an id first, because a relation names its ends by number.
std::shared_ptr<db::SavedFilter> filter(const QString& name, FilterType type = FilterType::EventList)
{
    auto made = std::make_shared<db::SavedFilter>();
    made->setName(name);
    made->setFilterType(type);
    return made;
}

// "name" for event-list filters, "name/cards" for card-list ones; sorted.
QStringList namesOf(const Filters& filters)
{
    QStringList names;
    for (const auto& f : filters)
        names << f->getName() + (f->getFilterType() == FilterType::CardList ? QStringLiteral("/cards") : QString());
    // The order in which a service returns filters is not tested. Expected lists must therefore be
    // written sorted too, with "C" ahead of "C/cards".
    names.sort();
    return names;
}

// Matches on the name alone and takes the first hit, so it suits lists in which a name occurs in
// one type only. It answers null when nothing matches, which a test can also use to prove that a
// filter is absent.
std::shared_ptr<db::SavedFilter> named(const Filters& filters, const QString& name)
{
    const auto found =
        std::find_if(filters.begin(), filters.end(), [&](const auto& f) { return f->getName() == name; });
    return found == filters.end() ? nullptr : *found;
}

// The filter comes first and the administrator second. Both are plain ints, so swapped arguments
// would compile and quietly name another pair.
RelationWithKeys ownerLink(int filterId, int adminId)
{
    return RelationWithKeys(std::make_shared<db::SavedFilterAdminRelation>(), filterId, adminId);
}

// Same key order as ownerLink: the record first, its owner second.
RelationWithKeys dashboardLink(int dashboardId, int adminId)
{
    return RelationWithKeys(std::make_shared<db::DashboardSettingsAdminRelation>(), dashboardId, adminId);
}

// A link whose old form is given: a move from one owner to another.
RelationWithKeys moved(RelationWithKeys link, const RelationWithKeys& from)
{
    // The link itself holds the new owner and "from" the old one: moved(ownerLink(7, 1),
    // ownerLink(7, 2)) takes filter 7 from administrator 2 to administrator 1. The link came in by
    // value, so the caller's own is not changed.
    link.setOldRelation(from);
    return link;
}

// Dashboard settings with one pinned page under the key.
std::shared_ptr<db::DashboardSettings> pinned(const QString& key)
{
    db::PageShortcuts_Items item(0);
    item.setKey(key);
    db::PageShortcuts shortcuts(0);
    shortcuts.setItems({item});
    auto settings = std::make_shared<db::DashboardSettings>();
    settings->setShortcuts(shortcuts);
    return settings;
}

// Empty both for null settings and for settings without shortcuts, so comparing with an expected
// key fails cleanly in either case.
QStringList pinKeys(const std::shared_ptr<db::DashboardSettings>& settings)
{
    QStringList keys;
    // The empty holder gives both branches one type and lets the test below cover null settings as
    // well.
    const auto shortcuts = settings ? settings->getShortcuts() : db::ComplexTypeObserverHolder<db::PageShortcuts>();
    if (!shortcuts)
        return keys;
    const auto items = shortcuts->getItems();
    // A pin without a key stays in the list as an empty string, so an unexpected extra pin still
    // shows in a comparison.
    for (int i = 0; i < items.size(); ++i)
        keys << items.at(i).getKey().value_or(QString());
    return keys;
}

} // namespace

class tst_BackendManageFilters : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void theDialogGetsTheOperatorsOwnFilters();
    void changesFollowTheSavedFilterRules_data();
    void changesFollowTheSavedFilterRules();
    void newFiltersGetTheirStoredIdsAndOwner();
    void anotherOperatorsPinsAreRefused_data();
    void anotherOperatorsPinsAreRefused();
    void pinsAreSavedOnlyAsTheCallersOwn();
    void bothCallsNeedALiveSession();

private:
    // Looked up on each call rather than kept, since init() builds a new fixture and with it a new
    // runtime.
    common::ISettingsAPIService& dialogService() const
    {
        return *fixture->runtime().get<common::ISettingsAPIService>();
    }
    common::ISettingsService& settings() const { return *fixture->runtime().get<common::ISettingsService>(); }
    // Reads through the settings service, not the dialog service, so what a dialog save left
    // behind is checked by a second route. No type is given, so both kinds come back.
    Filters filters(const CallerContext& context) const
    {
        return BackendFixture::result(settings().getSavedFilters(context, std::nullopt));
    }
    // A refusal leaves through result(), so a caller that expects one wraps this in
    // BackendFixture::outcome() and compares the message.
    std::shared_ptr<DataSet> dialogData(const CallerContext& context, std::optional<FilterType> type) const
    {
        return BackendFixture::result(dialogService().getDataForManageFiltersDialog(type, context));
    }
    void save(const std::shared_ptr<DataSet>& changes, const CallerContext& context) const
    {
        BackendFixture::run(dialogService().saveDataForManageFiltersDialog(changes, context));
    }
    // The answer is a nested pair whose first.second is the dashboard record. An operator who
    // never saved one has null there, so tests store pins before they dereference it.
    std::shared_ptr<db::DashboardSettings> dashboard(const CallerContext& context) const
    {
        return BackendFixture::result(settings().getAdminPreferences(context)).first.second;
    }
    void setDashboard(const CallerContext& context, const std::shared_ptr<db::DashboardSettings>& settings) const
    {
        // The parameter hides the member function settings(), hence the this-> in the call.
        BackendFixture::run(this->settings().setAdminDashboardSettings(context, settings));
    }

    std::unique_ptr<BackendFixture> fixture;
    CallerContext me;
    CallerContext clerk;
    // Relations name their ends by id, so building a link to either operator needs both numbers,
    // not just the two contexts.
    int myId = 0;
    int clerkId = 0;
};

void tst_BackendManageFilters::init()
{
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
    me = fixture->operatorContext();
    clerkId = fixture->addOperator(ClerkName, ClerkPassword);
    clerk = BackendFixture::contextOf(fixture->logIn(ClerkName, ClerkPassword));
    // The starting filters are saved one by one through the settings service, so the setup does
    // not lean on the data-set save under test. C is a card-list filter so that a row can create
    // an event-list C beside it.
    BackendFixture::run(settings().saveFilter(filter(QStringLiteral("A")), me));
    BackendFixture::run(settings().saveFilter(filter(QStringLiteral("B")), me));
    BackendFixture::run(settings().saveFilter(filter(QStringLiteral("C"), FilterType::CardList), me));
    BackendFixture::run(settings().saveFilter(filter(QStringLiteral("X")), clerk));
    // The dialog data carries the caller's own administrator record as its single one, so the
    // first entry gives my id.
    myId = dialogData(me, std::nullopt)->getEntitiesOfType<db::Administrator>().value(0)->getId();
}

void tst_BackendManageFilters::cleanup()
{
    // Ends the old fixture before the next init(). The assignment there would otherwise construct
    // the new one while the old one is still alive.
    fixture.reset();
}

// Of the type asked for, or all; never another operator's.
void tst_BackendManageFilters::theDialogGetsTheOperatorsOwnFilters()
{
    const auto events = dialogData(me, FilterType::EventList);
    QCOMPARE(namesOf(events->getEntitiesOfType<db::SavedFilter>()), (QStringList{"A", "B"}));
    const auto admins = events->getEntitiesOfType<db::Administrator>();
    QCOMPARE(admins.size(), 1);
    QCOMPARE(admins.at(0)->getUsername(), BackendFixture::OperatorName);
    // Links are compared as a set of (filter id, administrator id) pairs, because their order does
    // not matter.
    QSet<QPair<int, int>> links;
    for (const auto& link : events->getRelations().value(db::RelationType::SavedFilterAdminRelation))
        links << qMakePair(link.firstId, link.secondId);
    // One link per served filter, each to me: with filter ids 4 and 5 and myId 1, the expected set
    // is (4, 1) and (5, 1). A link for C, which an event-list set leaves out, or one to the clerk
    // would break the comparison.
    QSet<QPair<int, int>> expected;
    for (const auto& f : events->getEntitiesOfType<db::SavedFilter>())
        expected << qMakePair(f->getId(), myId);
    QCOMPARE(links, expected);

    QCOMPARE(namesOf(dialogData(me, std::nullopt)->getEntitiesOfType<db::SavedFilter>()),
             (QStringList{"A", "B", "C/cards"}));
    // The same call under the clerk's context. The context alone decides whose filters and whose
    // record are served, as the call names no operator.
    const auto clerks = dialogData(clerk, FilterType::EventList);
    QCOMPARE(namesOf(clerks->getEntitiesOfType<db::SavedFilter>()), QStringList{"X"});
    QCOMPARE(clerks->getEntitiesOfType<db::Administrator>().value(0)->getId(), clerkId);
}

// Each row is one data set, built as the client's entity manager builds it:
// "create N [cards]" (linked to me), "createFor clerk N", "createUnlinked N",
// "rename OLD NEW" and "delete N" on a clone of a served filter (mine, or
// the clerk's for X), "deleteLinked N" with its owner link as an entity
// manager drops it too, "unlink N", "admin", "groupLink".
void tst_BackendManageFilters::changesFollowTheSavedFilterRules_data()
{
    // Steps are separated by semicolons and their words by single spaces. The failure is the
    // expected message, empty for success, and the two lists are what each operator owns after the
    // save.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QStringList>("mine");
    QTest::addColumn<QStringList>("clerks");
    const QString notUnique = common::APIException::NotUnique.second;
    const QString invalid = common::APIException::InvalidData.second;
    const QString gone = common::APIException::ResourceNotAvailable.second;
    const QString denied = QString::fromLatin1(common::AccessDeniedException::AccessDenied);
    // What refused rows expect when no step removed anything. Several of them start with "create
    // D", and D must be missing afterwards: one refused change keeps the whole set from being
    // stored.
    const QStringList before{"A", "B", "C/cards"};
    const QStringList clerks{"X"};

    QTest::newRow("create") << "create D" << QString() << QStringList{"A", "B", "C/cards", "D"} << clerks;
    QTest::newRow("created unlinked is linked to the caller")
        << "createUnlinked D" << QString() << QStringList{"A", "B", "C/cards", "D"} << clerks;
    QTest::newRow("rename") << "rename A D" << QString() << QStringList{"B", "C/cards", "D"} << clerks;
    QTest::newRow("delete") << "delete A" << QString() << QStringList{"B", "C/cards"} << clerks;
    QTest::newRow("delete with the owner link")
        << "deleteLinked A" << QString() << QStringList{"B", "C/cards"} << clerks;
    // The step removes A from the store before the set is saved, so both the filter and its link
    // are already gone, and the save must still succeed.
    QTest::newRow("delete one that is gone, with its link")
        << "deleteLinkedGone A" << QString() << QStringList{"B", "C/cards"} << clerks;
    QTest::newRow("names are per type") << "create C" << QString() << QStringList{"A", "B", "C", "C/cards"} << clerks;
    // B may become A because the same set deletes the first A. A check against the stored names
    // alone would refuse this, so names have to be judged as they stand after the whole set.
    QTest::newRow("a name freed in the same set")
        << "delete A;rename B A" << QString() << QStringList{"A", "C/cards"} << clerks;
    // The first filter goes from A to T and the second from B to A, so the list ends with A and T.
    // When the set arrives, A is still the stored name of the first filter.
    QTest::newRow("two filters swap names")
        << "rename A T;rename B A" << QString() << QStringList{"A", "C/cards", "T"} << clerks;
    QTest::newRow("another operator's names are free")
        << "create X" << QString() << QStringList{"A", "B", "C/cards", "X"} << clerks;
    // Here B keeps its name, so two event-list filters would end up as B.
    QTest::newRow("a name taken") << "create D;rename A B" << notUnique << before << clerks;
    QTest::newRow("a new name taken") << "create A" << notUnique << before << clerks;
    QTest::newRow("two new ones named alike") << "create D;create D" << notUnique << before << clerks;
    // Splitting "create  " at its two spaces gives "create" and two empty words, so the new filter
    // has an empty name and the event-list type.
    QTest::newRow("an empty name") << "create D;create  " << invalid << before << clerks;
    QTest::newRow("another's filter is not renamed") << "create D;rename X Y" << denied << before << clerks;
    QTest::newRow("nor deleted") << "delete X" << denied << before << clerks;
    QTest::newRow("nor made for another") << "createFor clerk D" << denied << before << clerks;
    // The same link removal is accepted when the filter is deleted with it; on its own it would
    // leave A without an owner.
    QTest::newRow("an owner link is not removed") << "unlink A" << denied << before << clerks;
    QTest::newRow("nor another's with its filter") << "deleteLinked X" << denied << before << clerks;
    QTest::newRow("a deleted filter is passed over")
        << "deleteGone A;create D" << QString() << QStringList{"B", "C/cards", "D"} << clerks;
    // A is gone before the save, so the expected list lacks it although the save fails. A vanished
    // filter is passed over when deleted, but is an error when updated.
    QTest::newRow("a renamed filter that is gone") << "renameGone A D" << gone << QStringList{"B", "C/cards"} << clerks;
    // A filter tagged as new must not take over a stored record by carrying its id. The clerk's id
    // is answered with access denied, linked to me or not, while an id of my own is answered with
    // invalid data.
    QTest::newRow("another's id on a new filter") << "createWithId X" << denied << before << clerks;
    QTest::newRow("another's id on a new filter without a link")
        << "createWithIdUnlinked X" << denied << before << clerks;
    QTest::newRow("my filter's id on a new one") << "createWithId A" << invalid << before << clerks;
    QTest::newRow("another's filter renamed without a tag") << "renameUntagged X Y" << denied << before << clerks;
    QTest::newRow("another's filter linked to me") << "linkToMe X" << denied << before << clerks;
    QTest::newRow("another's filter moved to me") << "moveToMe X" << denied << before << clerks;
    QTest::newRow("my filter moved to another") << "moveToClerk A" << denied << before << clerks;
    // The id -99 matches nothing in the set, since new filters count down from -65536.
    QTest::newRow("a link to a filter the set does not insert") << "create D;linkUnknown" << denied << before << clerks;
    QTest::newRow("other records are not stored here") << "create D;admin" << invalid << before << clerks;
    QTest::newRow("nor other relations") << "create D;groupLink" << invalid << before << clerks;
}

void tst_BackendManageFilters::changesFollowTheSavedFilterRules()
{
    QFETCH(QString, steps);
    QFETCH(QString, failure);
    QFETCH(QStringList, mine);
    QFETCH(QStringList, clerks);
    auto changes = std::make_shared<DataSet>();
    // A tag is the kind of change followed by the type name, and tells the set how to treat what
    // is added under it.
    const auto tagged = [](const QString& tag) { return tag + db::SavedFilter::typeName; };
    const auto linkTag = DataSet::createdTag + db::SavedFilterAdminRelation::typeName;
    // New filters carry distinct negative ids until the store assigns real ones. "create D;create
    // D" uses -65536 and -65537, so those two collide by name and not by id.
    int nextId = -65536;
    // The steps only collect changes. Apart from the removals made by the "Gone" steps, nothing is
    // stored before the single save after the loop.
    for (const QString& step : steps.split(QLatin1Char(';'))) {
        const QStringList words = step.split(QLatin1Char(' '));
        const QString& action = words.at(0);
        // Fetches a filter by its stored name as its owner sees it: X from the clerk's list, other
        // names from mine. In "rename A T;rename B A" the second step still finds B, because the
        // first rename exists only in the set.
        const auto served = [&](const QString& name) {
            auto found = named(filters(name == QLatin1String("X") ? clerk : me), name);
            Q_ASSERT(found);
            return found;
        };
        // Has to be tested before the plain "create" prefix, which would match these actions too.
        if (action.startsWith(QLatin1String("createWithId"))) {
            auto made = filter(QStringLiteral("New"));
            made->setId(served(words.at(1))->getId());
            changes->addEntities({made}, tagged(DataSet::createdTag));
            if (action == QLatin1String("createWithId"))
                changes->addRelations({ownerLink(made->getId(), myId)}, linkTag);
        } else if (action.startsWith(QLatin1String("create"))) {
            // QStringList::value() answers an empty string for a missing word, so "create D" makes
            // an event-list filter. For createFor the second word is the operator, and the name is
            // then taken from the third.
            auto made = filter(words.value(1),
                               words.value(2) == QLatin1String("cards") ? FilterType::CardList : FilterType::EventList);
            if (action == QLatin1String("createFor"))
                made->setName(words.at(2));
            made->setId(nextId--);
            changes->addEntities({made}, tagged(DataSet::createdTag));
            // The link repeats the temporary id of its filter, which is all that ties the two
            // together. createUnlinked adds no link and leaves the owner to the service.
            if (action == QLatin1String("create"))
                changes->addRelations({ownerLink(made->getId(), myId)}, linkTag);
            else if (action == QLatin1String("createFor"))
                changes->addRelations({ownerLink(made->getId(), clerkId)}, linkTag);
        } else if (action == QLatin1String("rename") || action == QLatin1String("renameGone")) {
            // Fetched before the removal, as served() would find nothing after it. The set then
            // updates a record that the store no longer has.
            auto renamed = served(words.at(1));
            if (action == QLatin1String("renameGone"))
                BackendFixture::run(settings().removeSavedFilters({renamed->getId()}, me));
            renamed->setName(words.at(2));
            changes->addEntities({renamed}, tagged(DataSet::updatedTag));
        } else if (action.startsWith(QLatin1String("delete"))) {
            auto removed = served(words.at(1));
            // The suffix matches both deleteGone and deleteLinkedGone, just as the prefix below
            // matches deleteLinked and deleteLinkedGone.
            if (action.endsWith(QLatin1String("Gone")))
                BackendFixture::run(settings().removeSavedFilters({removed->getId()}, me));
            changes->addEntities({removed}, tagged(DataSet::deletedTag));
            if (action.startsWith(QLatin1String("deleteLinked")))
                changes->addRelations({ownerLink(removed->getId(), words.at(1) == "X" ? clerkId : myId)},
                                      DataSet::deletedTag + db::SavedFilterAdminRelation::typeName);
        } else if (action == QLatin1String("renameUntagged")) {
            auto renamed = served(words.at(1));
            renamed->setName(words.at(2));
            changes->addEntities({renamed});
        } else if (action == QLatin1String("linkToMe")) {
            changes->addRelations({ownerLink(served(words.at(1))->getId(), myId)}, linkTag);
        } else if (action == QLatin1String("moveToMe") || action == QLatin1String("moveToClerk")) {
            const int id = served(words.at(1))->getId();
            const bool toMe = action == QLatin1String("moveToMe");
            // The new form comes first. "moveToMe X" sends (X, me) with the old form (X, clerk);
            // "moveToClerk A" sends (A, clerk) with the old form (A, me).
            changes->addRelations({moved(ownerLink(id, toMe ? myId : clerkId), ownerLink(id, toMe ? clerkId : myId))},
                                  DataSet::updatedTag + db::SavedFilterAdminRelation::typeName);
        } else if (action == QLatin1String("linkUnknown")) {
            changes->addRelations({ownerLink(-99, myId)}, linkTag);
        } else if (action == QLatin1String("unlink")) {
            changes->addRelations({ownerLink(served(words.at(1))->getId(), myId)},
                                  DataSet::deletedTag + db::SavedFilterAdminRelation::typeName);
        } else if (action == QLatin1String("admin")) {
            auto admin = dialogData(me, std::nullopt)->getEntitiesOfType<db::Administrator>().value(0);
            admin->setFullName(QStringLiteral("Changed"));
            changes->addEntities({admin}, DataSet::updatedTag + db::Administrator::typeName);
        } else if (action == QLatin1String("groupLink")) {
            changes->addRelations({RelationWithKeys(std::make_shared<db::SavedFilterAdminGroupRelation>(),
                                                    served(QStringLiteral("A"))->getId(), 1)},
                                  DataSet::createdTag + db::SavedFilterAdminGroupRelation::typeName);
        }
    }
    // All steps go out in one save, always as me, even where a step used a filter served to the
    // clerk.
    QCOMPARE(BackendFixture::outcome([&] { save(changes, me); }), failure);
    QCOMPARE(namesOf(filters(me)), mine);
    QCOMPARE(namesOf(filters(clerk)), clerks);
    // The name lists would not reveal a stored change to the administrator, so the record is
    // fetched again.
    const auto admin = dialogData(me, std::nullopt)->getEntitiesOfType<db::Administrator>().value(0);
    QVERIFY(admin->getFullName() != QLatin1String("Changed"));
}

// As the client's entity manager relies on: the set's handlers learn the
// stored id of each new filter, which is then served as the caller's.
void tst_BackendManageFilters::newFiltersGetTheirStoredIdsAndOwner()
{
    auto changes = std::make_shared<DataSet>();
    auto made = filter(QStringLiteral("D"));
    made->setId(-65536);
    // No owner link is sent along, so finding D in my dialog data below also proves that the
    // service linked it to the caller.
    changes->addEntities({made}, DataSet::createdTag + db::SavedFilter::typeName);
    QMap<int, int> stored;
    // The handler gets, per entity type, a map from temporary to stored id. It writes into a local
    // by reference, which works because save() returns only once the call has ended.
    changes->addPersistedHandler([&](DataSet&, const QMap<db::EntityType, QMap<int, int>>& ids) {
        stored = ids.value(db::EntityType::SavedFilter);
    });
    save(changes, me);
    const auto served = named(dialogData(me, FilterType::EventList)->getEntitiesOfType<db::SavedFilter>(), "D");
    QVERIFY(served);
    // An id that was never reported reads as 0 here, so a handler that did not run fails the
    // comparison as well.
    QCOMPARE(stored.value(-65536), served->getId());
    QVERIFY(!named(dialogData(clerk, FilterType::EventList)->getEntitiesOfType<db::SavedFilter>(), "D"));
}

// Each row is one data set through the filter-management save that reaches
// for the clerk's dashboard settings, which hold the clerk's pins; all are
// refused and neither operator's pins change.
void tst_BackendManageFilters::anotherOperatorsPinsAreRefused_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("failure");
    const QString denied = QString::fromLatin1(common::AccessDeniedException::AccessDenied);
    QTest::newRow("rename the other's pin") << "rename" << denied;
    QTest::newRow("rename it without a tag") << "renameUntagged" << denied;
    QTest::newRow("delete the other's pins") << "delete" << denied;
    QTest::newRow("move them to me") << "moveToMe" << denied;
    QTest::newRow("link them to me") << "linkToMe" << denied;
    QTest::newRow("unlink them") << "unlink" << denied;
    QTest::newRow("insert under their id") << "insertWithId" << denied;
    QTest::newRow("new pins for the other") << "createForClerk" << denied;
    // Refused for the kind of record and not for its owner, hence invalid data instead of access
    // denied.
    QTest::newRow("my own pins are not stored here") << "renameMine" << common::APIException::InvalidData.second;
}

void tst_BackendManageFilters::anotherOperatorsPinsAreRefused()
{
    QFETCH(QString, change);
    QFETCH(QString, failure);
    // Both operators need a stored record first: the rows use the clerk's id and links, and the
    // checks at the end compare against both.
    setDashboard(me, pinned(QStringLiteral("mine")));
    setDashboard(clerk, pinned(QStringLiteral("theirs")));
    const auto mine = dashboard(me);
    const auto theirs = dashboard(clerk);
    QVERIFY(mine && theirs && mine->getId() != theirs->getId());
    const QString tag = db::DashboardSettings::typeName;
    const QString linkTag = db::DashboardSettingsAdminRelation::typeName;

    auto changes = std::make_shared<DataSet>();
    if (change == QLatin1String("rename") || change == QLatin1String("renameUntagged")) {
        // Only the shortcuts are replaced. The record keeps the clerk's id, by which the save has
        // to recognise whose it is.
        theirs->setShortcuts(*pinned(QStringLiteral("taken"))->getShortcuts());
        changes->addEntities({theirs}, change == QLatin1String("rename") ? DataSet::updatedTag + tag : QString());
    } else if (change == QLatin1String("delete")) {
        changes->addEntities({theirs}, DataSet::deletedTag + tag);
    } else if (change == QLatin1String("moveToMe")) {
        changes->addRelations({moved(dashboardLink(theirs->getId(), myId), dashboardLink(theirs->getId(), clerkId))},
                              DataSet::updatedTag + linkTag);
    } else if (change == QLatin1String("linkToMe")) {
        changes->addRelations({dashboardLink(theirs->getId(), myId)}, DataSet::createdTag + linkTag);
    } else if (change == QLatin1String("unlink")) {
        changes->addRelations({dashboardLink(theirs->getId(), clerkId)}, DataSet::deletedTag + linkTag);
    } else if (change == QLatin1String("insertWithId") || change == QLatin1String("createForClerk")) {
        // insertWithId sends a new record under the clerk's id but linked to me; createForClerk
        // sends one under the unused id -65536 but linked to the clerk.
        auto made = pinned(QStringLiteral("taken"));
        made->setId(change == QLatin1String("insertWithId") ? theirs->getId() : -65536);
        changes->addEntities({made}, DataSet::createdTag + tag);
        changes->addRelations({dashboardLink(made->getId(), change == QLatin1String("insertWithId") ? myId : clerkId)},
                              DataSet::createdTag + linkTag);
    } else if (change == QLatin1String("renameMine")) {
        mine->setShortcuts(*pinned(QStringLiteral("renamed"))->getShortcuts());
        changes->addEntities({mine}, DataSet::updatedTag + tag);
    }
    QCOMPARE(BackendFixture::outcome([&] { save(changes, me); }), failure);
    // Ids are compared as well as keys, since a record replaced by another with the same pins
    // would pass on keys alone.
    QCOMPARE(dashboard(me)->getId(), mine->getId());
    QCOMPARE(pinKeys(dashboard(me)), QStringList{"mine"});
    QCOMPARE(dashboard(clerk)->getId(), theirs->getId());
    QCOMPARE(pinKeys(dashboard(clerk)), QStringList{"theirs"});
    QCOMPARE(namesOf(filters(me)), (QStringList{"A", "B", "C/cards"}));
}

// Pins are saved with the dashboard settings themselves: into the caller's
// own record, whatever record the settings sent were read from.
void tst_BackendManageFilters::pinsAreSavedOnlyAsTheCallersOwn()
{
    setDashboard(clerk, pinned(QStringLiteral("theirs")));
    setDashboard(me, pinned(QStringLiteral("mine")));
    QCOMPARE(pinKeys(dashboard(me)), QStringList{"mine"});
    // This is the clerk's own record, with its id. Sending it under my context must change my pins
    // and leave both the clerk's record and my record's separate id as they were.
    const auto theirs = dashboard(clerk);
    theirs->setShortcuts(*pinned(QStringLiteral("changed"))->getShortcuts());
    setDashboard(me, theirs);
    QCOMPARE(pinKeys(dashboard(me)), QStringList{"changed"});
    QVERIFY(dashboard(me)->getId() != theirs->getId());
    QCOMPARE(pinKeys(dashboard(clerk)), QStringList{"theirs"});
}

void tst_BackendManageFilters::bothCallsNeedALiveSession()
{
    const QString required = QString::fromLatin1(common::AccessDeniedException::AuthenticationRequired);
    // Everything but the token is copied from a live context, so a refusal can only come from the
    // token.
    CallerContext stranger = me;
    stranger.token = QStringLiteral("not-a-session");
    QCOMPARE(BackendFixture::outcome([&] { dialogData(stranger, std::nullopt); }), required);
    auto changes = std::make_shared<DataSet>();
    changes->addEntities({filter(QStringLiteral("D"))}, DataSet::createdTag + db::SavedFilter::typeName);
    QCOMPARE(BackendFixture::outcome([&] { save(changes, stranger); }), required);
    // The refused save must not have stored D.
    QCOMPARE(namesOf(filters(me)), (QStringList{"A", "B", "C/cards"}));
}

// Runs the tests under a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_BackendManageFilters)
#include "tst_BackendManageFilters.moc"
