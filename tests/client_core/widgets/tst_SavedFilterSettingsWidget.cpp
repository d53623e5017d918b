// The settings of one saved filter, clicked and typed offscreen; what the
// widget wrote into the filter in the caller's entity manager is read back
// from there.
#include "TestServices.h"

#include "../session/FixedAuthContext.h"

#include "entitymanager/EntityManager.h"
#include "ui/DashboardShortcutHelper.h"
#include "selectors/EntitySelector.h"
#include "selectors/SavedFilterSettingsWidget.h"

#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IEventListPage.h"
#include "sarvik/db/AdminGroup.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/SavedFilter.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

using namespace sarvik;
using client::DashboardShortcutHelper;
using client::SavedFilterSettingsWidget;
using db::EntityType;

namespace {

// The operator signed in for these tests: init gives this name to the auth context, and a filter
// whose administrator has the same username is the operator's own.
const QString Me = QStringLiteral("ann");

// Reads the groups back from the filter itself, not from the selector, so a comparison shows what
// the widget wrote.
QStringList groupNames(const std::shared_ptr<db::SavedFilter>& filter)
{
    QStringList names;
    for (const auto& group : filter->getAdminGroups(common::EntityQueryMethod::Current))
        names << group->getName();
    // Sorted so that the order in which the filter returns its groups does not matter; expected
    // lists must therefore be alphabetical.
    names.sort();
    return names;
}

// Finds a box by its object name, at any depth. The result is null when no child has that name,
// and the tests use it without a check, so names here must match the widget's.
QCheckBox* checkBox(QWidget& widget, const char* name)
{
    return widget.findChild<QCheckBox*>(QLatin1String(name));
}

// On the box itself: the middle of a wide check box is beside its text.
void click(QCheckBox* box)
{
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
}

// The wrapper is found by object name and the selector inside it by type, so another entity
// selector elsewhere in the widget would not be picked up.
client::core::EntitySelector* groupSelector(QWidget& widget)
{
    return widget.findChild<QWidget*>("adminGroupSelectorWrapper")->findChild<client::core::EntitySelector*>();
}

// An operator's groups and saved filters in an editor's entity manager.
struct Site
{
    // The groups are made up front and kept in the list, because filter() picks from them by name.
    Site()
    {
        manager->setAsOwnerOfEntities(true);
        for (const char* name : {"Guards", "Clerks", "Night"}) {
            auto group = std::static_pointer_cast<db::AdminGroup>(manager->create(EntityType::AdminGroup));
            group->setName(name);
            groups << group;
        }
    }

    // Makes an event list filter. An empty owner leaves it without an administrator; otherwise
    // every call makes a new administrator, so two filters of "ann" have separate administrator
    // entities with the same username.
    std::shared_ptr<db::SavedFilter> filter(const QString& name, const QString& owner, QStringList groupNames = {})
    {
        auto made = std::static_pointer_cast<db::SavedFilter>(manager->create(EntityType::SavedFilter));
        made->setName(name);
        made->setFilterType(db::SavedFilterFilterType::EventList);
        if (!owner.isEmpty()) {
            auto admin = std::static_pointer_cast<db::Administrator>(manager->create(EntityType::Administrator));
            admin->setUsername(owner);
            made->setAdmin(admin);
        }
        // Walks the site's groups, not the names asked for: {"Guards", "Night"} adds the first and
        // third group and passes over "Clerks". A name that no group has is ignored silently, so a
        // misspelt one gives a filter with fewer groups.
        for (const auto& group : groups) {
            if (groupNames.contains(group->getName()))
                made->addAdminGroup(group);
        }
        return made;
    }

    // Initialised before the constructor's body runs, which already creates entities with it. As
    // it is declared before the groups, they are released first.
    const std::shared_ptr<client::EntityManager> manager = std::make_shared<client::EntityManager>();
    QList<std::shared_ptr<db::AdminGroup>> groups;
};

} // namespace

// QtTest runs the private slots as tests, with init before and cleanup after each one and each
// data row. A test makes its filter through the site, loads it into a widget that shares the
// site's entity manager, acts on the widget's children and then reads the filter back.
class SavedFilterSettingsWidgetTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void privacySetsTheGroupsAsideAndBringsThemBack();
    void anotherFilterKeepsItsOwnGroupsAndPrivacy();
    void finishedNameEditsAreSignalledUnchangedToo();
    void whoMayChangeWhat_data();
    void whoMayChangeWhat();
    void aPinnedFilterChecksThePin();

private:
    std::unique_ptr<SavedFilterSettingsWidget> makeWidget();

    // Shared with the widget, so a shortcut put in here before a filter is loaded decides how the
    // pin box starts.
    std::shared_ptr<FakePreferenceCache> preferences;
    // Kept by the test so that privileges can be changed before the widget is made.
    std::shared_ptr<FixedAuthContext> operatorContext;
    std::unique_ptr<Site> site;
};

// Everything is made anew for each data row too, so privileges or shortcuts set by one row do not
// reach the next.
void SavedFilterSettingsWidgetTest::init()
{
    preferences = installPreferenceCache();
    operatorContext = std::make_shared<FixedAuthContext>(QString(), Me);
    site = std::make_unique<Site>();
}

void SavedFilterSettingsWidgetTest::cleanup()
{
    // The site goes first, so its entities and its hold on the manager are given up before the
    // injector is reset. The preferences and the context stay until the next init replaces them.
    site.reset();
    sarvik::client::InjectorHelper::resetInstance();
}

// The widget takes the site, context and preferences as they are now, so a test sets privileges
// first. The caller owns the result.
std::unique_ptr<SavedFilterSettingsWidget> SavedFilterSettingsWidgetTest::makeWidget()
{
    auto widget = std::make_unique<SavedFilterSettingsWidget>(site->manager, operatorContext, preferences,
                                                              db::SavedFilterFilterType::EventList);
    // Shown and exposed, so that the clicks and keys sent later reach a laid out window. A failure
    // only warns, since QVERIFY returns without a value and cannot stand in a function that
    // returns one.
    widget->show();
    if (!QTest::qWaitForWindowExposed(widget.get()))
        qWarning("The widget was not shown.");
    return widget;
}

void SavedFilterSettingsWidgetTest::privacySetsTheGroupsAsideAndBringsThemBack()
{
    // Two of the three groups, so that bringing back all of them, or only one, would fail the last
    // comparison.
    const auto filter = site->filter("Doors", Me, {"Guards", "Night"});
    auto widget = makeWidget();
    widget->setSavedFilter(filter);
    QCheckBox* privateBox = checkBox(*widget, "privateCheckBox");
    QVERIFY(!privateBox->isChecked());

    // Ticking the box must do two things to the filter: set its private flag and empty its group
    // list.
    click(privateBox);
    QVERIFY(filter->getIsPrivate());
    QCOMPARE(groupNames(filter), QStringList());
    // The same widget still has the same filter loaded, which is what lets it bring back both
    // groups.
    click(privateBox);
    QVERIFY(!filter->getIsPrivate());
    QCOMPARE(groupNames(filter), (QStringList{"Guards", "Night"}));
}

// The second filter's state is its own, not what the first left behind.
void SavedFilterSettingsWidgetTest::anotherFilterKeepsItsOwnGroupsAndPrivacy()
{
    // The two filters have no group in common, so a group that leaks from one to the other can be
    // told by its name.
    const auto first = site->filter("Doors", Me, {"Guards"});
    const auto second = site->filter("Gates", Me, {"Clerks", "Night"});
    auto widget = makeWidget();
    widget->setSavedFilter(first);
    // Leaves the widget with "Guards" set aside and the selector disabled, the state that must not
    // pass to the second filter.
    click(checkBox(*widget, "privateCheckBox"));
    QVERIFY(first->getIsPrivate());
    QVERIFY(!groupSelector(*widget)->isEnabled());

    // Loading the second filter must enable the selector again without writing to either filter:
    // the second keeps both groups, and the first stays private with none.
    widget->setSavedFilter(second);
    QVERIFY(groupSelector(*widget)->isEnabled());
    QCOMPARE(groupNames(second), (QStringList{"Clerks", "Night"}));
    QVERIFY(!second->getIsPrivate());
    QVERIFY(!checkBox(*widget, "privateCheckBox")->isChecked());
    QCOMPARE(groupNames(first), QStringList());

    widget->setSavedFilter(first);
    QCOMPARE(groupNames(second), (QStringList{"Clerks", "Night"}));
    click(checkBox(*widget, "privateCheckBox"));
    QVERIFY(!first->getIsPrivate());
    // The groups set aside do not outlive the switch to another filter. Ending privacy now gives
    // the first filter an empty list: neither its former "Guards" nor the second filter's groups
    // appear.
    QCOMPARE(groupNames(first), QStringList());
}

void SavedFilterSettingsWidgetTest::finishedNameEditsAreSignalledUnchangedToo()
{
    auto widget = makeWidget();
    QLineEdit* name = widget->getReportNameLineEdit();
    // Both signals carry the old name and then the new one; renaming "Doors" gives {"Doors",
    // "Doors 2"} in each.
    QSignalSpy before(widget.get(), &SavedFilterSettingsWidget::beforeNameChanged);
    QSignalSpy after(widget.get(), &SavedFilterSettingsWidget::nameChanged);

    // Without a filter the edit only goes back to the empty state.
    QTest::keyClicks(name, "Loose");
    QTest::keyClick(name, Qt::Key_Return);
    QCOMPARE(name->text(), QString());
    // Counts cannot be negative, so a sum of zero means that neither signal was sent.
    QCOMPARE(before.count() + after.count(), 0);

    const auto filter = site->filter("Doors", Me);
    widget->setSavedFilter(filter);
    QCOMPARE(name->text(), QString("Doors"));
    // Return without typing finishes an edit too, and must send a pair with the same name twice.
    QTest::keyClick(name, Qt::Key_Return);
    // The keys land at the cursor, so the expected "Doors 2" also needs it to stand behind the
    // loaded name.
    QTest::keyClicks(name, " 2");
    QTest::keyClick(name, Qt::Key_Return);
    QCOMPARE(filter->getName(), QString("Doors 2"));
    QCOMPARE(before.count(), 2);
    QCOMPARE(before.at(0), (QVariantList{"Doors", "Doors"}));
    QCOMPARE(after.at(0), (QVariantList{"Doors", "Doors"}));
    QCOMPARE(before.at(1), (QVariantList{"Doors", "Doors 2"}));
    QCOMPARE(after.at(1), (QVariantList{"Doors", "Doors 2"}));
}

// owner: "me", "other" or "" (none); full: full access to the event list.
void SavedFilterSettingsWidgetTest::whoMayChangeWhat_data()
{
    // The first two columns set the case, the other three are expectations. othersEnabled covers
    // the name, the pin box and, unless the filter became private, the group selector.
    QTest::addColumn<QString>("owner");
    QTest::addColumn<bool>("full");
    QTest::addColumn<bool>("privateEnabled");
    QTest::addColumn<bool>("madePrivate");
    QTest::addColumn<bool>("othersEnabled");
    QTest::newRow("own, full access") << "me" << true << true << false << true;
    QTest::newRow("own, restricted: forced private") << "me" << false << false << true << true;
    QTest::newRow("no owner, restricted: forced private") << "" << false << false << true << true;
    QTest::newRow("another's, full access") << "other" << true << false << false << true;
    // Only the operator's own and ownerless filters are forced private. Here the filter of someone
    // else stays as it was, with its group, and all its controls are disabled.
    QTest::newRow("another's, restricted: nothing to change") << "other" << false << false << false << false;
}

void SavedFilterSettingsWidgetTest::whoMayChangeWhat()
{
    QFETCH(QString, owner);
    QFETCH(bool, full);
    QFETCH(bool, privateEnabled);
    QFETCH(bool, madePrivate);
    QFETCH(bool, othersEnabled);
    // Cleared before the level is entered, so the row's own level, 2 for full access and 1 for
    // restricted, is what the context holds for the event list.
    operatorContext->privileges.hasAllPrivileges_ = false;
    const QString eventList = common::Privilege::of<common::IEventListPage>().getKey();
    operatorContext->privileges.levels_.insert(eventList, full ? 2 : 1);
    // Starts with a group, so a row that forces privacy can show that loading alone takes it away.
    const auto filter = site->filter("Doors", owner == "me" ? Me : owner == "other" ? "bob" : "", {"Guards"});
    auto widget = makeWidget();
    widget->setSavedFilter(filter);

    QCOMPARE(checkBox(*widget, "privateCheckBox")->isEnabled(), privateEnabled);
    QCOMPARE(checkBox(*widget, "privateCheckBox")->isChecked(), madePrivate);
    QCOMPARE(filter->getIsPrivate(), madePrivate);
    // Forced privacy treats the groups as a click on the box does: {"Guards"} becomes an empty
    // list.
    QCOMPARE(groupNames(filter), madePrivate ? QStringList() : QStringList{"Guards"});
    QCOMPARE(widget->getReportNameLineEdit()->isEnabled(), othersEnabled);
    QCOMPARE(checkBox(*widget, "pinToDashboardCheckBox")->isEnabled(), othersEnabled);
    // The selector needs both conditions. For an own filter under restricted access othersEnabled
    // is true but madePrivate is too, so the selector is off while the name can still be edited.
    QCOMPARE(groupSelector(*widget)->isEnabled(), othersEnabled && !madePrivate);

    // What was disabled for this filter stays so for an own one.
    widget->setSavedFilter(site->filter("Gates", Me));
    QCOMPARE(widget->getReportNameLineEdit()->isEnabled(), othersEnabled);
}

void SavedFilterSettingsWidgetTest::aPinnedFilterChecksThePin()
{
    const auto filter = site->filter("Doors", Me);
    // The same key stores the shortcut here and looks it up at the end of the test.
    const QString key = DashboardShortcutHelper::createFilterShortcutKey(filter, QString());
    db::SavedPage page(0);
    page.setPageType(QStringLiteral("sarvik::common::IEventListPage"));
    // Must be stored before setSavedFilter, because the pin box is expected to be ticked right
    // after loading.
    DashboardShortcutHelper::addShortcut(*preferences, key, "Doors", "Doors", common::PageShortcut(typeid(void), page));
    auto widget = makeWidget();
    // Made before the filter is loaded, since loading sends the signal as well: once with true,
    // then the click adds one with false.
    QSignalSpy pinned(widget.get(), &SavedFilterSettingsWidget::pinnedStatusChanged);

    widget->setSavedFilter(filter);
    QVERIFY(checkBox(*widget, "pinToDashboardCheckBox")->isChecked());
    QCOMPARE(pinned.count(), 1);
    QCOMPARE(pinned.at(0).at(0).toBool(), true);
    click(checkBox(*widget, "pinToDashboardCheckBox"));
    QCOMPARE(pinned.count(), 2);
    QCOMPARE(pinned.at(1).at(0).toBool(), false);
    // Pinning is the caller's: the shortcut stays until it removes it.
    QVERIFY(DashboardShortcutHelper::hasShortcut(*preferences, key));
}

// Supplies main with an application object. The moc output is included below because the Q_OBJECT
// class is defined in this source file.
QTEST_MAIN(SavedFilterSettingsWidgetTest)
#include "tst_SavedFilterSettingsWidget.moc"
