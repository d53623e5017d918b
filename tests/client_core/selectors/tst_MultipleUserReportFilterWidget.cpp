// The report subjects panel: what it offers with and without the operator's
// department access, the users a choice yields for a period, the empty
// choice and its warnings, switching subjects, rebuilds that keep the
// checks quietly, and the choice kept in and read back from saved filters.
#include "DepartmentSite.h"
#include "MessageBoxAnswers.h"
#include "ModelTestSupport.h"

#include "selectors/DepartmentUserSelectorModel.h"
#include "selectors/EntitySelector.h"
#include "reports/MultipleUserReportFilterWidget.h"
#include "widgets/InfoButton.h"

#include "sarvik/db/CheckedItemArray.h"
#include "sarvik/db/SavedFilterFilter.h"

#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

using namespace sarvik;
using client::core::DepartmentUserSelectorModel;
using client::core::MultipleUserReportFilterWidget;
using selectortest::AccessContext;
using Level = db::DepartmentAdministratorsRelationAccessLevel;

namespace {

// The period most tests ask about, from its first to its last day. Gil's move on 15 March falls
// inside it, and fay's time in Delta ended years before.
const QDate marchFirst(2024, 3, 1);
const QDate marchLast(2024, 3, 31);

// The shared site and: fay in Delta until 2020; gil in Build until
// 15 March 2024, in Core from then on; gus, a guest in no department.
struct Site : selectortest::Site
{
    Site()
    {
        member("fay", "Delta", QDate(2020, 1, 1));
        member("gil", "Build", QDate(2024, 3, 15));
        // The new membership begins on the day the old one ends. The null end date leaves it open,
        // so gil still belongs to Core today.
        departments["Core"]->addUser(users["gil"],
                                     std::make_shared<db::DepartmentUserRelation>(QDate(2024, 3, 15), QDate()));
        member("gus", QString());
        users["gus"]->setIsGuest(true);
    }

    // Trio, a top department with charlie, alpha and Bravo.
    void trio()
    {
        // Not called by the constructor, so only a test that asks for Trio has it in its tree. The
        // names are neither in order nor of one case: a case-sensitive sort would put Bravo first,
        // where alpha, Bravo, charlie is expected.
        department("Trio");
        for (const char* name : {"charlie", "alpha", "Bravo"})
            member(name, "Trio");
    }

    // Departments are looked up before users, and an unknown name gives null.
    std::shared_ptr<db::Entity> entity(const QString& name) const
    {
        if (departments.contains(name))
            return departments.value(name);
        return users.value(name);
    }

    // "none", "all", "uninitialised" or levels such as "Read:Build,NoAccess:Core".
    std::shared_ptr<AccessContext> context(const QString& spec) const
    {
        // No context at all means no restriction: the panel then offers every department.
        if (spec == "none")
            return nullptr;
        auto context = std::make_shared<AccessContext>();
        context->uninitialised = spec == "uninitialised";
        context->access.allDepartments_ = spec == "all";
        // "Read:Build,NoAccess:Core" splits into two entries, each stored under the department's
        // id with the level as an int. Words without a colon, such as "all", have been dealt with
        // above and are skipped here.
        for (const QString& held : spec.split(u',')) {
            const QStringList parts = held.split(u':');
            if (parts.size() != 2)
                continue;
            // Any word other than Read and Modify ends up as NoAccess. The department named after
            // the colon must exist, as its id is read without a null check.
            const Level level =
                parts[0] == "Read" ? Level::Read : (parts[0] == "Modify" ? Level::Modify : Level::NoAccess);
            context->access.departments_[departments.value(parts[1])->getId()] = int(level);
        }
        return context;
    }

    // Names as stored checked items; "#7" is the auxiliary item 7.
    db::CheckedItemArray items(const QStringList& names) const
    {
        QList<db::CheckedItem> list;
        for (const QString& name : names) {
            db::CheckedItem item(0);
            item.setIsEntity(!name.startsWith(u'#'));
            // An entity is stored by its id and type name, an auxiliary item by its number alone:
            // "#7" loses its first character and becomes 7. Entity names must exist in the site.
            if (item.getIsEntity()) {
                item.setEntityId(entity(name)->getId());
                item.setEntityType(db::toString(entity(name)->getType()));
            } else {
                item.setAuxData(name.mid(1).toInt());
            }
            list << item;
        }
        db::CheckedItemArray array(0);
        array.setItems(list);
        return array;
    }

    // Each part of a user selection: an invalid variant leaves it out, a
    // string list (the single user: one name) sets it.
    db::SavedFilterFilter filter(const QVariant& departmentNames, const QVariant& userNames,
                                 const QVariant& userName) const
    {
        db::SavedFilterFilter filter(0);
        const auto selection = filter.initUserSelection();
        // A valid variant holding an empty list still sets the part, with no items in it. That
        // differs from leaving the part out, and the restore tests rely on the difference.
        if (departmentNames.isValid())
            selection->setSelectedDepartments(items(departmentNames.toStringList()));
        if (userNames.isValid())
            selection->setSelectedUsers(items(userNames.toStringList()));
        // A name the site does not know is saved as id 999 instead of failing.
        if (userName.isValid())
            selection->setSelectedUser(entity(userName.toString()) ? entity(userName.toString())->getId() : 999);
        return filter;
    }
};

// Puts the panel under test together with the site and counts its signals. The site is held by
// reference and must outlive the panel. The spies are declared after the widget because they
// connect to it, so signals emitted while it is being constructed are not counted.
struct Panel
{
    explicit Panel(const Site& site, const QString& context = "none")
        : site(site), widget(site.manager, site.context(context), common::AdminAccessLevelFlag::BasicReportsPage)
    {
    }

    DepartmentUserSelectorModel& model() const { return *widget.getDepartmentUserModel(); }
    // Found by object name, so renaming a button in the form breaks the tests. An unknown name
    // gives null.
    QRadioButton* radio(const char* name) const { return widget.findChild<QRadioButton*>(name); }
    QString selectorTitle() const
    {
        return widget.findChild<client::core::EntitySelector*>()->findChild<QLabel*>("nameLabel")->text();
    }
    // Clicks the button as an operator would, so the widget's own switching code runs.
    void toDepartments() const { radio("departmentRadioButton")->click(); }
    // Checks one entity after the other through the model, which may emit filtersChanged for each.
    // A failing QVERIFY2 leaves this helper only; the calling test carries on, but is marked as
    // failed.
    void check(const QStringList& names) const
    {
        for (const QString& name : names) {
            const QModelIndex index = model().indexOfEntity(site.entity(name));
            QVERIFY2(index.isValid(), qPrintable(name));
            model().setChecked(index, true);
        }
    }
    // Sorted by name, so tests can state the checked entities without regard to their place in the
    // tree.
    QStringList checked() const
    {
        QStringList names;
        for (const auto& entity : model().getCheckedEntities())
            names << modeltest::nameOf(entity);
        names.sort();
        return names;
    }
    // Deliberately left in the order the widget returns, since that order is itself tested.
    QStringList selected(const QDate& first, const QDate& last) const
    {
        QStringList names;
        for (const auto& user : widget.getSelectedUsers(first, last))
            names << user->getDisplayName();
        return names;
    }

    const Site& site;
    MultipleUserReportFilterWidget widget;
    QSignalSpy filtersChanged{&widget, &MultipleUserReportFilterWidget::filtersChanged};
    QSignalSpy modeChanged{&widget, &MultipleUserReportFilterWidget::modeChanged};
};

} // namespace

class MultipleUserReportFilterWidgetTest : public QObject
{
    Q_OBJECT

private slots:
    void startsWithUsersAndNothingChecked();
    void offersTheOperatorsSubjects_data();
    void offersTheOperatorsSubjects();
    void listsTheSubjectsOfThePeriod_data();
    void listsTheSubjectsOfThePeriod();
    void tellsWhenTheChoiceIsEmpty_data();
    void tellsWhenTheChoiceIsEmpty();
    void switchingSubjectsStartsAnEmptyChoice();
    void rebuildsKeepTheOfferedChecksQuietly();
    void userOnlyModeHidesTheSubjectChoice();
    void savesTheChoiceOfTheMode();
    void restoresTheSavedChoice_data();
    void restoresTheSavedChoice();
    void matchesSavedFilters_data();
    void matchesSavedFilters();
};

void MultipleUserReportFilterWidgetTest::startsWithUsersAndNothingChecked()
{
    // A panel without access restrictions, looked at before anything has been touched.
    Site site;
    Panel panel(site);
    QVERIFY(panel.widget.isInUserMode());
    QVERIFY(!panel.widget.isInDepartmentMode());
    QCOMPARE(panel.model().getMode(), DepartmentUserSelectorModel::DepartmentsAndUsers);
    QCOMPARE(panel.selectorTitle(), QStringLiteral("Users"));
    QCOMPARE(panel.checked(), QStringList());
    QCOMPARE(panel.widget.objectName(), QStringLiteral("sarvik__client__core__MultipleUserReportFilterWidget"));
    QCOMPARE(panel.widget.findChild<QLabel*>("subjectLabel")->property("dialog-header"), QVariant("h3"));
    QVERIFY(panel.widget.findChild<QWidget*>("infoButtonWrapper")->findChild<client::InfoButton*>());
    QVERIFY(panel.widget.findChild<QWidget*>("userSelectorWrapper")->findChild<client::core::EntitySelector*>());

    // Answers message boxes with Ok and records them in "asked". It has to exist before a call
    // that may open one, or a modal box would hold up the test.
    fixtures::MessageBoxAnswers answers(QMessageBox::Ok);
    // The second argument decides whether the panel tells the user: the same question is first
    // asked silently and then with one warning.
    QVERIFY(panel.widget.isEmpty(QDate::currentDate(), false));
    QCOMPARE(answers.asked.size(), 0);
    QVERIFY(panel.widget.isEmpty(QDate::currentDate(), true));
    QCOMPARE(answers.asked.size(), 1);
    QCOMPARE(answers.asked[0].icon, QMessageBox::Warning);
    QCOMPARE(answers.asked[0].parent, &panel.widget);
    QCOMPARE(answers.asked[0].title, QStringLiteral("No user selected"));
    QCOMPARE(answers.asked[0].text, QStringLiteral("Please select at least one user"));
    QCOMPARE(answers.asked[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // Setting up the initial user mode does not count as a change of mode.
    QCOMPARE(panel.modeChanged.size(), 0);
}

// Today's tree: no guest, users of no department at the top, only the
// departments the operator reaches.
void MultipleUserReportFilterWidgetTest::offersTheOperatorsSubjects_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<bool>("departmentMode");
    QTest::addColumn<QStringList>("shown");

    // Two spaces stand for one level, so cy sits in Core, within Build, within Acme. Gil appears
    // under Core alone, as his time in Build is over. Delta and Empty have no member today and are
    // left out in user mode, while the next row shows both in department mode.
    QTest::newRow("users of every department")
        << "none" << false
        << QStringList{"Acme", "  Build", "    Core", "      cy", "      gil", "    bob", "  ann", "dan", "eve", "fay"};
    QTest::newRow("every department") << "none" << true
                                      << QStringList{"Acme", "  Build", "    Core", "  Empty", "Delta"};
    // Acme is shown as the way to Build, but its own member ann is not. Access to Build does not
    // reach down to Core either, so cy and gil are missing.
    QTest::newRow("users of a held sub-department")
        << "Read:Build" << false << QStringList{"Acme", "  Build", "    bob"};
    QTest::newRow("a department held without access") << "NoAccess:Build" << true << QStringList();
    QTest::newRow("uninitialised context") << "uninitialised" << false << QStringList();
}

void MultipleUserReportFilterWidgetTest::offersTheOperatorsSubjects()
{
    QFETCH(QString, context);
    QFETCH(bool, departmentMode);
    QFETCH(QStringList, shown);

    Site site;
    Panel panel(site, context);
    if (departmentMode)
        panel.toDepartments();
    // Joined into one string so that a failure prints both trees whole, not just the first entry
    // that differs.
    QCOMPARE(modeltest::dump(panel.model()).join(u'/'), shown.join(u'/'));
}

// March 2024; a department checks its sub-departments with it.
void MultipleUserReportFilterWidgetTest::listsTheSubjectsOfThePeriod_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<bool>("departmentMode");
    QTest::addColumn<QStringList>("checks");
    QTest::addColumn<QStringList>("users");

    const QStringList everyone{"ann", "bob", "cy", "eve", "gil"};
    // gil stands in Build and in Core in March, and is listed once.
    QTest::newRow("a department tree") << "none" << true << QStringList{"Acme"} << everyone;
    QTest::newRow("by display name, ignoring case")
        << "none" << true << QStringList{"Trio"} << QStringList{"alpha", "Bravo", "charlie"};
    QTest::newRow("a department left before the period") << "none" << true << QStringList{"Delta"} << QStringList();
    QTest::newRow("users checked one by one")
        << "none" << false << QStringList{"cy", "bob"} << QStringList{"bob", "cy"};
    // Acme is checked, but just Build may be read. Gil counts because he was there until 15 March;
    // ann, cy and eve do not belong to Build.
    QTest::newRow("members of the read department only")
        << "Read:Build" << true << QStringList{"Acme"} << QStringList{"bob", "gil"};
    QTest::newRow("members of the modified department only")
        << "Modify:Build" << true << QStringList{"Acme"} << QStringList{"bob", "gil"};
    // The reverse case: bob is lost with Build, and gil is still found through Core, where he
    // stands from 15 March.
    QTest::newRow("not of a department held without access")
        << "NoAccess:Build,Read:Core" << true << QStringList{"Acme"} << QStringList{"cy", "eve", "gil"};
    QTest::newRow("operator of all departments") << "all" << true << QStringList{"Acme"} << everyone;
}

void MultipleUserReportFilterWidgetTest::listsTheSubjectsOfThePeriod()
{
    QFETCH(QString, context);
    QFETCH(bool, departmentMode);
    QFETCH(QStringList, checks);
    QFETCH(QStringList, users);

    Site site;
    // Added before the panel is built, so that its tree holds Trio from the start.
    site.trio();
    Panel panel(site, context);
    if (departmentMode)
        panel.toDepartments();
    panel.check(checks);
    QCOMPARE(panel.selected(marchFirst, marchLast), users);
    // The ids must come in the same order as the names, so they are collected from the expected
    // list as it stands.
    QList<int> ids;
    for (const QString& name : users)
        ids << site.users[name]->getId();
    QCOMPARE(panel.widget.getSelectedUserIds(marchFirst, marchLast), ids);
    // Expected ids are taken from the checked rows themselves, which include the sub-departments
    // checked along with Acme.
    QList<int> departmentIds;
    for (const auto& entity : panel.model().getCheckedEntities()) {
        if (entity->getType() == db::EntityType::Department)
            departmentIds << entity->getId();
    }
    QCOMPARE(panel.widget.getSelectedDepartmentIds(), departmentIds);
    // In user mode no department is reported, even if checked users belong to one; in department
    // mode there is at least one.
    QCOMPARE(departmentIds.isEmpty(), !departmentMode);
}

void MultipleUserReportFilterWidgetTest::tellsWhenTheChoiceIsEmpty_data()
{
    QTest::addColumn<bool>("departmentMode");
    QTest::addColumn<QStringList>("checks");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QString>("title"); // empty: the choice is not empty
    QTest::addColumn<QString>("text");

    const QString noUser = "No user selected";
    const QString pleaseSelect = "Please select at least one user";
    const QString emptyDepartment = "Empty department";
    const QString emptyInterval = "The selected departments are empty in the specified time interval.";
    QTest::newRow("no user") << false << QStringList() << marchFirst << noUser << pleaseSelect;
    // No department checked gives the same warning as checked departments without members, unlike
    // user mode, which has a text of its own.
    QTest::newRow("no department") << true << QStringList() << marchFirst << emptyDepartment << emptyInterval;
    QTest::newRow("members left before the period")
        << true << QStringList{"Delta"} << marchFirst << emptyDepartment << emptyInterval;
    // The same department as above, asked for December 2019: fay was a member until 1 January
    // 2020, so the choice is not empty.
    QTest::newRow("a member in the period")
        << true << QStringList{"Delta"} << QDate(2019, 12, 1) << QString() << QString();
    // The period plays no part for users.
    QTest::newRow("a user without department") << false << QStringList{"fay"} << marchFirst << QString() << QString();
}

void MultipleUserReportFilterWidgetTest::tellsWhenTheChoiceIsEmpty()
{
    QFETCH(bool, departmentMode);
    QFETCH(QStringList, checks);
    QFETCH(QDate, first);
    QFETCH(QString, title);
    QFETCH(QString, text);

    Site site;
    Panel panel(site);
    if (departmentMode)
        panel.toDepartments();
    panel.check(checks);
    fixtures::MessageBoxAnswers answers(QMessageBox::Ok);
    // The last day of the month that begins on "first": 1 March plus a month is 1 April, less a
    // day is 31 March.
    const QDate last = first.addMonths(1).addDays(-1);
    // Asked twice, silently and then with the warning allowed. The answer must not depend on the
    // flag; only the number of boxes may, and a choice that is not empty opens none.
    QCOMPARE(panel.widget.isEmpty(first, last, false), !title.isEmpty());
    QCOMPARE(answers.asked.size(), 0);
    QCOMPARE(panel.widget.isEmpty(first, last, true), !title.isEmpty());
    QCOMPARE(answers.asked.size(), title.isEmpty() ? 0 : 1);
    if (!title.isEmpty()) {
        QCOMPARE(answers.asked[0].icon, QMessageBox::Warning);
        QCOMPARE(answers.asked[0].title, title);
        QCOMPARE(answers.asked[0].text, text);
        QCOMPARE(answers.asked[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }
}

// Goes from users to departments and back with something checked each time. Both switches must
// drop the checks, because a choice of one kind means nothing in the other mode.
void MultipleUserReportFilterWidgetTest::switchingSubjectsStartsAnEmptyChoice()
{
    Site site;
    Panel panel(site);
    panel.check({"bob"});
    panel.toDepartments();
    QVERIFY(panel.widget.isInDepartmentMode());
    QCOMPARE(panel.model().getMode(), DepartmentUserSelectorModel::Departments);
    QCOMPARE(panel.selectorTitle(), QStringLiteral("Departments"));
    QCOMPARE(panel.checked(), QStringList());
    panel.check({"Delta"});
    panel.radio("userRadioButton")->click();
    QVERIFY(panel.widget.isInUserMode());
    QCOMPARE(panel.model().getMode(), DepartmentUserSelectorModel::DepartmentsAndUsers);
    QCOMPARE(panel.selectorTitle(), QStringLiteral("User"));
    QCOMPARE(panel.checked(), QStringList());
    // One signal for each of the two clicks.
    QCOMPARE(panel.modeChanged.size(), 2);
}

// eve is in Core until today: read through Core yesterday, not today.
void MultipleUserReportFilterWidgetTest::rebuildsKeepTheOfferedChecksQuietly()
{
    Site site;
    // Access to Core alone makes the offer depend on the date: eve is offered for yesterday, but
    // no longer for today.
    Panel panel(site, "Read:Core");
    const QDate today = QDate::currentDate();
    panel.widget.setDepartmentValidity(today.addDays(-1));
    panel.check({"cy", "eve"});
    // Each check by the operator emits one signal. The count of 2 is the base for the silence
    // expected below.
    QCOMPARE(panel.filtersChanged.size(), 2);

    // Inserted rows give a rebuild away, as the tree is filled anew.
    QSignalSpy rebuilt(&panel.model(), &QAbstractItemModel::rowsInserted);
    // Setting the date the panel already has must not rebuild the tree.
    panel.widget.setDepartmentValidity(today.addDays(-1));
    QCOMPARE(rebuilt.size(), 0);
    // Another date does rebuild it. Cy is offered again and keeps his check, while eve's goes with
    // her row.
    panel.widget.setDepartmentValidity(today);
    QVERIFY(rebuilt.size() > 0);
    QCOMPARE(panel.checked(), QStringList{"cy"});
    panel.widget.populateModel();
    QCOMPARE(panel.checked(), QStringList{"cy"});
    // Neither the two rebuilds nor the loss of eve's check was announced.
    QCOMPARE(panel.filtersChanged.size(), 2);

    // A change by hand is announced again, so the silence ended with the rebuild.
    panel.model().setChecked(panel.model().indexOfEntity(site.users["cy"]), false);
    QCOMPARE(panel.filtersChanged.size(), 3);
    QCOMPARE(panel.modeChanged.size(), 0);
}

void MultipleUserReportFilterWidgetTest::userOnlyModeHidesTheSubjectChoice()
{
    Site site;
    Panel panel(site);
    panel.widget.show();
    // Starts from department mode, so that user-only mode has to switch the panel back and not
    // merely hide the buttons.
    panel.toDepartments();
    panel.check({"Delta"});
    auto* subjects = panel.widget.findChild<QWidget*>("subjectWrapper");
    panel.widget.setUserOnlyMode(true);
    QVERIFY(subjects->isHidden());
    QVERIFY(panel.widget.isInUserMode());
    QVERIFY(!panel.widget.isInDepartmentMode());
    QCOMPARE(panel.model().getMode(), DepartmentUserSelectorModel::DepartmentsAndUsers);
    QCOMPARE(panel.checked(), QStringList());
    // One signal from the click and one from the forced return to users.
    QCOMPARE(panel.modeChanged.size(), 2);
    // Leaving user-only mode brings the choice of subjects back, but not the department mode that
    // was active before.
    panel.widget.setUserOnlyMode(false);
    QVERIFY(!subjects->isHidden());
    QVERIFY(panel.widget.isInUserMode());
}

// Each mode writes its own part; the other parts stay as they were.
void MultipleUserReportFilterWidgetTest::savesTheChoiceOfTheMode()
{
    Site site;
    Panel panel(site);
    panel.check({"cy", "bob"});
    // The filter already names ann as its single user, a part the panel must leave untouched when
    // it saves its list of users.
    db::SavedFilterFilter filter = site.filter(QVariant(), QVariant(), "ann");
    panel.widget.serialize(filter);
    QVERIFY(!filter.getUserSelection()->getSelectedDepartments());
    QCOMPARE(filter.getUserSelection()->getSelectedUser(), std::optional<int>(site.users["ann"]->getId()));
    // Matches although the single user is ann: a saved list of users is compared ahead of that
    // part.
    QVERIFY(panel.widget.areParametersMatching(filter));

    panel.toDepartments();
    panel.check({"Build"});
    panel.widget.serialize(filter);
    // The two users saved earlier are still there after saving in department mode.
    QCOMPARE(filter.getUserSelection()->getSelectedUsers()->getItems().size(), 2);
    QCOMPARE(filter.getUserSelection()->getSelectedDepartments()->getItems().size(), 2); // Build and Core

    Panel restored(site);
    // The filter now holds both departments and users. Departments take precedence, so the fresh
    // panel switches to department mode.
    restored.widget.restore(filter);
    QVERIFY(restored.widget.isInDepartmentMode());
    QCOMPARE(restored.checked(), (QStringList{"Build", "Core"}));
    QVERIFY(restored.widget.areParametersMatching(filter));
}

void MultipleUserReportFilterWidgetTest::restoresTheSavedChoice_data()
{
    QTest::addColumn<bool>("hasSelection");
    QTest::addColumn<QVariant>("departments");
    QTest::addColumn<QVariant>("users");
    QTest::addColumn<QVariant>("user");
    QTest::addColumn<bool>("departmentMode");
    QTest::addColumn<QStringList>("checked");

    // An invalid variant leaves the part out of the filter, while the empty list below sets a part
    // without items.
    const QVariant none;
    const QVariant empty = QStringList();
    // The panel starts in department mode with Delta checked.
    QTest::newRow("departments") << true << QVariant(QStringList{"Core"}) << QVariant(QStringList{"bob"}) << none
                                 << true << QStringList{"Core"};
    // The parts are tried in turn: departments, users, single user. An empty one counts as absent,
    // so the users are taken here, and ann is not reached because the list has entries.
    QTest::newRow("empty departments, then users")
        << true << empty << QVariant(QStringList{"cy", "bob"}) << QVariant("ann") << false << QStringList{"bob", "cy"};
    QTest::newRow("empty users, then the single user")
        << true << none << empty << QVariant("ann") << false << QStringList{"ann"};
    // Gus is a guest and has no row to check. The panel still goes to user mode and is left with
    // nothing checked.
    QTest::newRow("a single user not in the tree") << true << none << none << QVariant("gus") << false << QStringList();
    // With no part to restore, the panel keeps both its mode and its check on Delta.
    QTest::newRow("no part") << true << none << none << none << true << QStringList{"Delta"};
    QTest::newRow("no user selection") << false << none << none << none << true << QStringList{"Delta"};
}

void MultipleUserReportFilterWidgetTest::restoresTheSavedChoice()
{
    QFETCH(bool, hasSelection);
    QFETCH(QVariant, departments);
    QFETCH(QVariant, users);
    QFETCH(QVariant, user);
    QFETCH(bool, departmentMode);
    QFETCH(QStringList, checked);

    Site site;
    Panel panel(site);
    panel.toDepartments();
    panel.check({"Delta"});
    // The set-up has emitted signals of its own, so the counts are noted here and only those
    // caused by restore() are judged.
    const int modes = panel.modeChanged.size();
    const int changes = panel.filtersChanged.size();
    panel.widget.restore(hasSelection ? site.filter(departments, users, user) : db::SavedFilterFilter(0));
    QCOMPARE(panel.widget.isInDepartmentMode(), departmentMode);
    QCOMPARE(panel.widget.isInUserMode(), !departmentMode);
    QCOMPARE(panel.checked(), checked);
    // One signal if the panel has to leave department mode, none if it stays there.
    QCOMPARE(panel.modeChanged.size() - modes, departmentMode ? 0 : 1);
    // Delta still being checked marks the rows where there was nothing to restore; the panel must
    // not announce a change then.
    if (checked == QStringList{"Delta"})
        QCOMPARE(panel.filtersChanged.size(), changes);
}

void MultipleUserReportFilterWidgetTest::matchesSavedFilters_data()
{
    QTest::addColumn<bool>("departmentMode");
    QTest::addColumn<QStringList>("checks");
    QTest::addColumn<bool>("hasSelection");
    QTest::addColumn<QVariant>("departments");
    QTest::addColumn<QVariant>("users");
    QTest::addColumn<QVariant>("user");
    QTest::addColumn<bool>("matching");

    const QVariant none;
    const QStringList bobAndCy{"bob", "cy"};
    // Saved order does not matter: cy, bob matches bob and cy.
    QTest::newRow("the same users in another order")
        << false << bobAndCy << true << none << QVariant(QStringList{"cy", "bob"}) << none << true;
    // Item 7 is no entity and is passed over, so three saved items match two checked users.
    QTest::newRow("auxiliary items left out")
        << false << bobAndCy << true << none << QVariant(QStringList{"cy", "#7", "bob"}) << none << true;
    QTest::newRow("fewer saved users") << false << bobAndCy << true << none << QVariant(QStringList{"bob"}) << none
                                       << false;
    QTest::newRow("the single user") << false << QStringList{"bob"} << true << none << none << QVariant("bob") << true;
    // The saved list says cy, so it decides, and the fitting single user bob is not considered.
    QTest::newRow("users before the single user")
        << false << QStringList{"bob"} << true << none << QVariant(QStringList{"cy"}) << QVariant("bob") << false;
    QTest::newRow("the same departments")
        << true << QStringList{"Delta"} << true << QVariant(QStringList{"Delta"}) << none << none << true;
    // Department mode looks at the saved departments alone. Delta stands in the users part here,
    // which does not help.
    QTest::newRow("no departments saved")
        << true << QStringList{"Delta"} << true << none << QVariant(QStringList{"Delta"}) << none << false;
    // An empty choice does not match a filter without any part: nothing saved is not the same as
    // an empty list saved.
    QTest::newRow("nothing checked, no part") << false << QStringList() << true << none << none << none << false;
    QTest::newRow("no user selection") << false << QStringList() << false << none << none << none << false;
}

void MultipleUserReportFilterWidgetTest::matchesSavedFilters()
{
    QFETCH(bool, departmentMode);
    QFETCH(QStringList, checks);
    QFETCH(bool, hasSelection);
    QFETCH(QVariant, departments);
    QFETCH(QVariant, users);
    QFETCH(QVariant, user);
    QFETCH(bool, matching);

    Site site;
    Panel panel(site);
    if (departmentMode)
        panel.toDepartments();
    panel.check(checks);
    // A plain SavedFilterFilter has no user selection at all, whereas site.filter() creates one
    // even if all three parts are left out.
    const auto filter = hasSelection ? site.filter(departments, users, user) : db::SavedFilterFilter(0);
    QCOMPARE(panel.widget.areParametersMatching(filter), matching);
}

// The panel is a widget and needs a QApplication, which this macro sets up before running the
// tests.
QTEST_MAIN(MultipleUserReportFilterWidgetTest)
#include "tst_MultipleUserReportFilterWidget.moc"
