/*
 * Builds an in-memory calendar world for assignment tests and drives the manager's context menu as
 * a user would. The constructor fills an entity manager with a profile, two shifts, a day-off type
 * and three users, then creates the assignment manager over them and points the UI factory at the
 * bed's window. A test picks users and dates, opens the menu, has an entry clicked by its key, and
 * reads the outcome back as sorted text. The UI factory's hooks are static, so they outlive a bed
 * unless its destructor clears them.
 */
#include "AssignmentTestBed.h"

#include "sarvik/db/CalendarExtraWorkDayEntry.h"
#include "sarvik/db/CalendarShiftEntry.h"
#include "sarvik/db/SettingsDataKey.h"
#include "sarvik/db/UserWorktimeProfileRelation.h"
#include "sarvik/db/WorkTimeline.h"
#include "sarvik/db/WorkTimelineGroup.h"
#include "sarvik/db/WorkTimelineTimelineType.h"
#include "sarvik/db/WorktimeProfileRestDayHandlingMethod.h"
#include "sarvik/db/WorktimeProfileWorkdaySettings.h"

#include <QPointer>

using namespace sarvik;

namespace caltest {

QList<QDate> workWeek()
{
    QList<QDate> days;
    for (int day = 6; day <= 10; ++day)
        days << QDate(2028, 3, day);
    return days;
}

TestBed::TestBed() : entities(std::make_shared<EntityManager>(std::make_shared<EntityManager>()))
{
    // Set before the first make(), so the setting covers every entity the bed creates.
    entities->setAsOwnerOfEntities(true);
    // 31 is binary 11111, one bit for each day from Monday to Friday, which matches the dates of
    // workWeek().
    settings->values[db::SettingsDataKey::WorkingDays] = 31;
    settings->values[db::SettingsDataKey::FirstDayOfWeek] = 1;
    // The profile has to exist before shift() and user() run, since both attach what they make to
    // it.
    profile = make<db::WorktimeProfile>();
    profile->setName(QStringLiteral("Office"));
    profile->setWorkdaySettings(db::WorktimeProfileWorkdaySettings::CompanyWorkdays);
    profile->setDayOffDefaultTime(480);
    profile->setHourlyAbsenceAccounting(true);
    profile->setRestDayHandlingMethod(db::WorktimeProfileRestDayHandlingMethod(2));
    early = shift(QStringLiteral("Early"), 1);
    late = shift(QStringLiteral("Late"), 2);
    vacation = make<db::DayOffType>();
    vacation->setName(QStringLiteral("Vacation"));
    vacation->setIsAvailableOnRestDays(false);
    users << user(QStringLiteral("Ada")) << user(QStringLiteral("Bob")) << user(QStringLiteral("Cy"));
    manager = std::make_unique<AssignmentManager>(entities, settings, auth, hooks, nullptr, &host, nullptr);
    // The lambda captures its own shared pointer rather than the bed, so the window stays alive as
    // long as the factory holds the function.
    const auto window = mainWindow;
    client::UIFactory::windowServices = [window] {
        return client::UIFactory::WindowServices{window, nullptr, nullptr};
    };
}

TestBed::~TestBed()
{
    // The manager goes first, while the window services and dialog bindings it was created with
    // are still in place. Clearing drops every binding, so a test calls bindStandIn again for each
    // new bed.
    manager.reset();
    client::UIFactory::dialogBindings.clear();
    client::UIFactory::windowServices = nullptr;
}

QStringList TestBed::messages() const
{
    QStringList result;
    for (const auto& request : boxes.asked)
        result << request.title + QLatin1Char('|') + request.text;
    return result;
}

std::shared_ptr<db::User> TestBed::user(const QString& name)
{
    auto person = make<db::User>();
    person->setDisplayName(name);
    // The calendar is linked from its own side; describeEntries later reaches it through the
    // user's getCalendar().
    make<db::UserCalendar>()->setUser(person);
    person->addWorktimeProfile(profile, std::make_shared<db::UserWorktimeProfileRelation>());
    return person;
}

// The order also sets the hours: 1 gives 06:00 to 14:00 and 2 gives 12:00 to 20:00. Two is the
// highest that fits, as 3 would end at hour 26, which is no valid QTime.
std::shared_ptr<db::WorktimeShift> TestBed::shift(const QString& name, int order)
{
    auto made = make<db::WorktimeShift>();
    made->setName(name);
    made->setOrder(order);
    // Gives 421 for early and 422 for late, both distinct from the profile's 480, so an accounted
    // time shows which default it came from.
    made->setDayOffDefaultTime(420 + order);
    auto group = make<db::WorkTimelineGroup>();
    group->setWeekdays(db::intToWeekdayType(127));
    made->addTimeline(group);
    auto timeline = make<db::WorkTimeline>();
    timeline->setStartTime(QTime(6 + 6 * (order - 1), 0));
    timeline->setEndTime(QTime(14 + 6 * (order - 1), 0));
    timeline->setTimelineType(db::WorkTimelineTimelineType::Work);
    group->addTimeline(timeline);
    profile->addShift(made);
    return made;
}

AssignmentManager::UserDateMap TestBed::selection(const QList<std::shared_ptr<db::User>>& chosen,
                                                  const QList<QDate>& dates) const
{
    AssignmentManager::UserDateMap map;
    // Keyed by user, so a user listed twice still yields one row, and an empty list yields an
    // empty map.
    for (const auto& person : chosen)
        map[person] = dates;
    return map;
}

namespace {

// The menus from the top menu down to the one that holds the key's action.
bool pathTo(QMenu* menu, const QString& key, QList<QMenu*>& path, QAction*& found)
{
    // Pushed before the search and popped again only on failure, so on success the path holds
    // exactly the chain of menus down to the action.
    path << menu;
    for (QAction* action : menu->actions()) {
        if (action->menu() && pathTo(action->menu(), key, path, found))
            return true;
        // An action that opens a submenu is never a match itself, even if its data equals the key.
        if (!action->menu() && action->data().toString() == key) {
            found = action;
            return true;
        }
    }
    path.removeLast();
    return false;
}

void drain()
{
    for (int round = 0; round < 4; ++round) {
        QCoreApplication::sendPostedEvents();
        // Without an event loop running, a plain sendPostedEvents() leaves deleteLater() requests
        // waiting, so they are asked for by type. Further rounds deliver what those deletions or
        // handlers post in turn.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace

QMenu* TestBed::open(const AssignmentManager::UserDateMap& chosen, int elements,
                     const AssignmentManager::WorktimeMap& worktimes)
{
    manager->popup(QPoint(4, 4), chosen, worktimes, elements);
    QMenu* menu = manager->currentMenu();
    // The result of the wait is dropped: a menu that is not exposed in time is still returned, and
    // null means that no menu came up.
    if (menu)
        (void)QTest::qWaitForWindowExposed(menu);
    return menu;
}

bool TestBed::choose(const AssignmentManager::UserDateMap& chosen, const QString& key, int elements,
                     const AssignmentManager::WorktimeMap& worktimes)
{
    return clickEntry(open(chosen, elements, worktimes), key);
}

bool clickEntry(QMenu* opened, const QString& key)
{
    QPointer<QMenu> menu = opened;
    QList<QMenu*> path;
    QAction* action = nullptr;
    // Dereferences the action, so it may run only after pathTo has found one; the order of the
    // condition below ensures that. A disabled menu anywhere on the path blocks the entry too.
    const auto enabled = [&] {
        return action->isEnabled()
            && std::all_of(path.cbegin(), path.cend(), [](QMenu* step) { return step->isEnabled(); });
    };
    if (!menu || !pathTo(menu, key, path, action) || !enabled()) {
        if (menu)
            menu->close();
        drain();
        return false;
    }
    // Each submenu is opened from its parent and must be visible before the next step. An entry in
    // the top menu has a path of one, so the loop is skipped.
    for (int level = 1; level < path.size(); ++level) {
        path.at(level - 1)->setActiveAction(path.at(level)->menuAction());
        if (!QTest::qWaitFor([&] { return path.at(level)->isVisible(); }))
            return false;
    }
    QMenu* holder = path.last();
    // The action's rectangle is in the coordinates of the menu that holds it, so the click goes to
    // that menu and not to the top one. True means the click was sent, whatever the manager then
    // did.
    QTest::mouseClick(holder, Qt::LeftButton, {}, holder->actionGeometry(action).center());
    drain();
    return true;
}

QStringList TestBed::disabledTexts(QMenu* menu)
{
    QStringList texts;
    for (QAction* action : menu->actions()) {
        // A submenu is searched even when it is disabled, but its own title is not listed.
        if (action->menu())
            texts << disabledTexts(action->menu());
        else if (!action->isEnabled() && !action->isSeparator())
            texts << action->text();
    }
    return texts;
}

QStringList TestBed::entries(const QList<std::shared_ptr<db::User>>& chosen) const
{
    return describeEntries(chosen);
}

QStringList describeEntries(const QList<std::shared_ptr<db::User>>& chosen)
{
    QStringList out;
    for (const auto& person : chosen) {
        for (const auto& entry : person->getCalendar()->getCalendarEntries()) {
            // Removed entries can still be in the calendar's list, marked as such, and must not
            // show up as results.
            if (entry->isRemoved())
                continue;
            // Starts with its own blank, so an entry of another type ends right after the date. A
            // day off of 480 gives " Vacation 480".
            QString detail;
            if (const auto dayOff = std::dynamic_pointer_cast<db::CalendarDayOffEntry>(entry))
                detail =
                    QStringLiteral(" %1 %2").arg(dayOff->getDayOffType()->getName()).arg(dayOff->getAccountedTime());
            else if (const auto shift = std::dynamic_pointer_cast<db::CalendarShiftEntry>(entry))
                detail = QLatin1Char(' ') + shift->getWorktimeShift()->getName();
            else if (const auto extra = std::dynamic_pointer_cast<db::CalendarExtraWorkDayEntry>(entry))
                detail = QLatin1Char(' ') + extra->getWorktimeShift()->getName();
            // The type name is cut to the part after its last "::". All four values go in with one
            // arg() call, so a percent sign in a name is not taken for a placeholder.
            out << QStringLiteral("%1 %2 %3%4")
                       .arg(entry->getTypeName().section(QStringLiteral("::"), -1), person->getDisplayName(),
                            entry->getDate().toString(QStringLiteral("MM-dd")), detail);
        }
    }
    // Sorting makes the result independent of the order of users and of the calendar's list, so
    // tests can compare whole lists.
    out.sort();
    return out;
}

} // namespace caltest
