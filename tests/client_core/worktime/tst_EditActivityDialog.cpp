// The edit activity dialog as a plug-in brings it: a test subclass bound by
// a test plug-in, opened through its row over a user's day, typed into and
// clicked as an operator does. What the dialog answers is what its opener
// stores: the opener turns it into a custom activity saved through the
// attendance service, read back from the store on both databases. Refusals
// keep the dialog open with their message and store nothing. The workstation
// keeps a zone with daylight saving, whose clock change skips an hour.
#include "ScreenFixture.h"
#include "WorktimeDayFixture.h"

#include "injection/InjectorHelper.h"
#include "registration/ProviderProtocol.h"
#include "session/ClientPluginLoader.h"
#include "session/IAuthContext.h"
#include "TestClientPlugin.h"
#include "session/SessionServiceBundle.h"
#include "ui/UIFactory.h"
#include "worktime/AbstractEditActivityDialog.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IAttendanceAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/RelationWithKeys.h"
#include "sarvik/common/ServiceTags.h"
#include "sarvik/common/ui/ICalendarPage.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/CustomActivity.h"
#include "sarvik/db/CustomActivityCodeRelation.h"
#include "sarvik/db/UserCustomActivitiesRelation.h"

#include "qorb/common/AsyncTask.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QtTest>

#include <ctime>

using namespace sarvik;
using namespace worktimetest;
using common::DataSet;
using common::IEditActivityDialog;
using db::EntityType;

namespace editactivity {

// Milliseconds, the upper bound of the long waits below. Each wait ends as soon as its condition
// holds, so a large value costs time only when a test fails.
constexpr int Patience = 30000;
// The workstation keeps central European time, whose clocks go forward from
// 02:00 to 03:00 on this day: no time of that hour exists then.
const QByteArray Zone("CET-1CEST,M3.5.0,M10.5.0/3");
// The last Sunday of March 2026, which is what M3.5.0 in the zone string selects. The two have to
// be changed together, or 02:30 exists on this day and the clock change rows lose their refusal.
const QDate ClocksForward(2026, 3, 29);

// The plug-in's own dialog: the fifth operation hands back what was edited.
class ProofEditActivityDialog : public client::AbstractEditActivityDialog
{
public:
    // The test's open() passes the arguments from entities onward, in this order. The bundle and
    // the task service are not among those it passes.
    ProofEditActivityDialog(std::shared_ptr<client::core::SessionServiceBundle> bundle,
                            std::shared_ptr<qorb::common::AsyncTaskService> tasks,
                            std::shared_ptr<client::EntityManager> entities, client::UserActivitiesModel* model,
                            std::optional<QTime> initialTime, std::shared_ptr<db::CustomActivity> customActivity,
                            std::optional<common::ActivityInterval> interval)
        : AbstractEditActivityDialog(std::move(bundle), std::move(tasks), std::move(entities), model, initialTime,
                                     std::move(customActivity), std::move(interval))
    {
    }
    // Answers the very object the dialog was opened with, not a copy, and null when it was opened
    // for an interval or for a new activity.
    std::shared_ptr<db::CustomActivity> getEditedCustomActivity() const override { return customActivity; }
};

// Ties the proof dialog to the dialog interface for the length of the run. load() and unload()
// work on the same interface type, so a binding made by one is the entry the other erases.
class EditActivityPlugin : public fixtures::TestClientPlugin
{
    Q_OBJECT
    Q_INTERFACES(sarvik::client::IClientPlugin)

public:
    EditActivityPlugin() : TestClientPlugin(QStringLiteral("Edit activity proof")) {}
    // Called by initTestCase directly. It has to run before the first open(), which asks for the
    // dialog by its interface alone.
    void load() { client::registration::bindDialog<IEditActivityDialog, ProofEditActivityDialog>(); }
    // Erases the entry by the interface's type, so that the factory's static table keeps no
    // binding to this class after the plug-in is gone.
    void unload() override { client::UIFactory::dialogBindings.erase(typeid(IEditActivityDialog)); }
};

// What a stored custom activity says: "start-end code category", times as
// hh:mm of the workstation (the store answers in UTC), the code's number or "-".
QString describe(const QDateTime& start, const QDateTime& end, int code, int category)
{
    // Both times are turned to local time first. On 10 March 08:00 in this zone is 07:00 in UTC,
    // and the text still says 08:00. A code of 0 becomes "-", so a moment at 17:00 without a code
    // and of category 0 reads "17:00-17:00 - 0".
    return QStringLiteral("%1-%2 %3 %4")
        .arg(start.toLocalTime().toString(QStringLiteral("hh:mm")), end.toLocalTime().toString(QStringLiteral("hh:mm")),
             code > 0 ? QString::number(code) : QStringLiteral("-"), QString::number(category));
}

} // namespace editactivity

using namespace editactivity;

// The backend, the stored user and the two codes are made once and shared by all tests. The day,
// its model and the dialog are made anew for each test or data row, and cleanup() takes away the
// dialogs and the stored custom activities, so the order of the rows does not matter.
class EditActivityDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void answersWhatWasClickedAndItIsStored_data();
    void answersWhatWasClickedAndItIsStored();
    void opensWhatItEdits();
    void customActivityKeepsItsLevelAndCode();
    void aStoredActivityShowsTheWorkstationsTimes();

private:
    // The plug-in's day: the stored user and codes, the early shift.
    std::unique_ptr<WorktimeDayFixture> day();
    ProofEditActivityDialog* open(WorktimeDayFixture& f, client::UserActivitiesModel* model,
                                  std::optional<common::ActivityInterval> interval = std::nullopt,
                                  std::shared_ptr<db::CustomActivity> custom = nullptr);
    // The opener's part: the answer as a custom activity of the user, saved
    // through the attendance service.
    void storeAnswer(const ProofEditActivityDialog& dialog, const client::UserActivitiesModel& model);
    QStringList storedActivities();
    static void typeTime(QTimeEdit* edit, const QString& text);
    static void choose(QComboBox* box, const QString& prefix);

    // Maps a privilege key to its access level: full access to the calendar page.
    fixtures::ScreenFixture screens{
        {{common::Privilege::of<common::ICalendarPage>().getKey(), int(db::AdminPrivilegeAccessLevel::FullAccess)}}};
    // Registered by address, so it has to live until cleanupTestCase has unloaded the plug-ins. As
    // a member of the test object it does.
    EditActivityPlugin plugin;
    // Stays 0 until initTestCase has stored the user. Tests that skip without a backend never use
    // it.
    int userId = 0;
    QMap<int, int> codeIds; // code number -> stored id
    // Guarded pointers: a dialog that was destroyed elsewhere reads as null here, and deleting
    // null does nothing.
    QList<QPointer<QDialog>> opened;
};

void EditActivityDialogTest::initTestCase()
{
    // Before the backend's threads read the zone.
    qputenv("TZ", Zone);
    // Makes the C library take the zone over from the environment now, rather than keep one it has
    // read before.
    tzset();
    screens.start();
    // Without a backend the set-up ends here, with no plug-in, user or codes. Every test therefore
    // asks isStarted() first and skips itself.
    if (!screens.isStarted())
        return;
    plugin.load();
    client::InjectorHelper::getInstance()->get<client::core::ClientPluginLoader>()->registerPlugin(&plugin);
    userId = screens.storeUser(QStringLiteral("Ada"));
    auto set = std::make_shared<DataSet>();
    QList<std::shared_ptr<db::ActivityCode>> codes;
    // The numbers 3 and 7 are what an operator sees in brackets behind the name. The expected
    // texts of the data rows use them too, never the stored ids.
    for (const auto& [number, name] :
         {std::pair{3, QStringLiteral("Office")}, std::pair{7, QStringLiteral("Client visit")}}) {
        auto code = std::static_pointer_cast<db::ActivityCode>(screens.store().create(EntityType::ActivityCode));
        code->setCode(number);
        code->setName(name);
        // The tag is the created mark followed by the type name; it files the entity in the set as
        // one to be created. storeAnswer() builds its tag the same way.
        set->addEntities({code}, DataSet::createdTag + db::ActivityCode::typeName);
        codes << code;
    }
    screens.store().persistDataSet(set);
    // The ids are read after the save, from the same objects that went into the set. Only this map
    // links a number such as 7 to the id that the dialog and the relations use.
    for (const auto& code : codes)
        codeIds.insert(code->getCode(), code->getId());
}

void EditActivityDialogTest::cleanupTestCase()
{
    // The plug-in was registered only if the backend started, so there is nothing to unload
    // otherwise.
    if (screens.isStarted())
        client::InjectorHelper::getInstance()->get<client::core::ClientPluginLoader>()->unloadAllPlugins();
}

// Qt Test runs this after each test function and after each data row, also when a check failed or
// the test was skipped.
void EditActivityDialogTest::cleanup()
{
    for (const auto& dialog : opened)
        delete dialog.data();
    opened.clear();
    // The factory's record of opened dialogs is static and would carry over into the next row. It
    // is emptied once the dialogs themselves are deleted.
    client::UIFactory::openedDialogs.clear();
    // Only custom activities go. The user and the codes stay, because initTestCase stores them
    // just once.
    if (screens.isStarted())
        screens.removeStored({EntityType::CustomActivity});
}

std::unique_ptr<WorktimeDayFixture> EditActivityDialogTest::day()
{
    // The codes are looked up by number, first the office (3), then the visit (7). A number that
    // was not stored would give the id 0.
    return std::make_unique<WorktimeDayFixture>(userId, codeIds.value(3), codeIds.value(7));
}

// Makes the dialog through the factory, as the client does, and returns before it is ready.
// Callers wait for isInitialized() before they touch its fields.
ProofEditActivityDialog* EditActivityDialogTest::open(WorktimeDayFixture& f, client::UserActivitiesModel* model,
                                                      std::optional<common::ActivityInterval> interval,
                                                      std::shared_ptr<db::CustomActivity> custom)
{
    // The order is that of the dialog's constructor: the custom activity comes before the
    // interval, the reverse of this method's own parameters. The empty third value is the initial
    // time, which no test here sets.
    auto* made = fixtures::ScreenFixture::dialog<IEditActivityDialog>(
        {f.manager, model, std::nullopt, std::move(custom), std::move(interval)});
    // The cast reaches the class bound by the plug-in, whose getters the tests read.
    auto* dialog = dynamic_cast<ProofEditActivityDialog*>(made);
    // Noted before initialize(), so that cleanup() deletes the dialog even when a later check ends
    // the test early.
    opened << dialog;
    dialog->initialize();
    dialog->show();
    return dialog;
}

void EditActivityDialogTest::typeTime(QTimeEdit* edit, const QString& text)
{
    // Section by section, as the operator types over each.
    const QStringList parts = text.split(QLatin1Char(':'));
    // Matched to the parts by position, so a text may have at most three parts, in the order
    // hours, minutes, seconds.
    const QList<QDateTimeEdit::Section> sections{QDateTimeEdit::HourSection, QDateTimeEdit::MinuteSection,
                                                 QDateTimeEdit::SecondSection};
    edit->setFocus();
    for (int part = 0; part < parts.size(); ++part) {
        // Selecting the section makes the typed digits replace its old value instead of being
        // added to it.
        edit->setSelectedSection(sections.at(part));
        // The hour is typed without a leading zero, the other parts as written: "09:00:00" becomes
        // the keys 9, 00 and 00. Callers compare the resulting time afterwards.
        QTest::keyClicks(edit, part == 0 ? QString::number(parts.at(part).toInt()) : parts.at(part));
    }
}

void EditActivityDialogTest::choose(QComboBox* box, const QString& prefix)
{
    box->setFocus();
    // Relies on the list's keyboard search, which goes to the entry that starts with the typed
    // keys: "Client" leads to "Client visit (7)", "No" to "No activity code". If nothing matches
    // the choice stays as it was, so callers check the current text.
    QTest::keyClicks(box, prefix);
}

void EditActivityDialogTest::storeAnswer(const ProofEditActivityDialog& dialog,
                                         const client::UserActivitiesModel& model)
{
    const QDateTime start = dialog.getStart();
    const std::optional<QDateTime> end = dialog.getEnd();
    QDateTime last = start; // a single moment
    // The dialog's end has three forms. No value means a single moment, so the end equals the
    // start. A null time means "until the next activity", which the model resolves: from 09:00 on
    // the full day that gives 12:30. Any other value is the end itself.
    if (end)
        last = end->isNull() ? model.getNextActivityTimestamp(start, true) : *end;
    client::EntityManager scratch;
    auto activity = scratch.create<db::CustomActivity>();
    // The day is the one selected in the model, not the date of the start, which can lie on the
    // day before when a shift begins in the evening.
    activity->setDate(model.getSelectedDate());
    activity->setStart(start);
    activity->setEnd(last);
    activity->setCategory(dialog.getSelectedActivityCategory());
    auto set = std::make_shared<DataSet>();
    set->addEntities({activity}, DataSet::createdTag + db::CustomActivity::typeName);
    // The relation names the activity by the id it has before the save, so both must travel in the
    // same set. Without the relation storedActivities() would add " (no user)" and the comparison
    // would fail.
    set->addRelations(
        {common::RelationWithKeys(std::make_shared<db::UserCustomActivitiesRelation>(), userId, activity->getId())},
        DataSet::createdTag);
    // An id of 0 or less means no code. No relation is sent then, and the activity reads back with
    // "-" as its code.
    if (dialog.getSelectedActivityCodeId() > 0)
        set->addRelations({common::RelationWithKeys(std::make_shared<db::CustomActivityCodeRelation>(),
                                                    activity->getId(), dialog.getSelectedActivityCodeId())},
                          DataSet::createdTag);
    const auto attendance =
        client::InjectorHelper::getInstance()->get<common::IAttendanceAPIService, common::svctag::ServiceProxy>();
    // Saved in the name of the session's caller, as the client would, and not written to the store
    // directly.
    const auto task = attendance->saveWorkShiftTabData(set, screens.bundle()->authContext()->getCallerContext());
    task->runSync(false);
    // Inside a helper a failed check leaves only the helper. The test is marked as failed, but its
    // caller goes on to compare what is stored.
    QVERIFY2(task->isFinished(), "the save failed");
}

// Reads everything back from the store, one text per custom activity, so comparing the whole list
// also proves that nothing else was saved.
QStringList EditActivityDialogTest::storedActivities()
{
    QStringList described;
    for (const auto& activity : screens.stored<db::CustomActivity>()) {
        // Answers related ids under each id asked for. An activity without a code has no entry,
        // and value() then gives an empty list.
        const auto related =
            screens.storedRelated(db::HandleType::CustomActivityCodeRelation_ActivityCodeHandle, {activity->getId()})
                .value(activity->getId());
        // A search by value: from the stored id back to the number, such as 7. An id that is not
        // in the map would give 0 and so read as no code.
        const int code = related.isEmpty() ? 0 : codeIds.key(related.first());
        // Despite its name this holds the ids of the user's custom activities, which is why the
        // activity's own id is looked for in it.
        const auto users =
            screens.storedRelated(db::HandleType::UserCustomActivitiesRelation_CustomActivitiesHandle, {userId})
                .value(userId);
        described << describe(activity->getStart(), activity->getEnd(), code, int(activity->getCategory()))
                + (users.contains(activity->getId()) ? QString() : QStringLiteral(" (no user)"));
    }
    return described;
}

void EditActivityDialogTest::answersWhatWasClickedAndItIsStored_data()
{
    // "empty", "full", "lastDay" (yesterday's shift up to 10:00),
    // "previousDay" (a shift from 22:00 of the day before) or
    // "clocksForward" (an empty day, that of the clock change)
    QTest::addColumn<QString>("dayKind");
    // Only of use on days that have rows; the kinds "empty" and "clocksForward" add no intervals
    // to the model.
    QTest::addColumn<bool>("editFirstRow"); // the raw 08:00-12:00 interval
    QTest::addColumn<bool>("accepted"); // switched to the accepted level in the dialog
    QTest::addColumn<QString>("from"); // typed; empty: left as shown
    // A typed time, "next <the time it shows>", "moment" or empty.
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("activity"); // typed into the list; empty: left
    QTest::addColumn<QString>("category");
    // If set, the row expects the dialog to stay open with this text and the store to be empty;
    // the last column is then not compared.
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("stored");
    // Nothing is typed, so the row pins what the dialog proposes for an empty day: 08:00 to 16:00
    // with the office code 3, category 0.
    QTest::newRow("new, as shown") << "empty" << false << false << ""
                                   << ""
                                   << ""
                                   << ""
                                   << ""
                                   << "08:00-16:00 3 0";
    // The closing 2 is the number of the overtime category, the 7 that of the visit code.
    QTest::newRow("accepted, a visit as overtime") << "full" << false << true << "13:00:00"
                                                   << "15:00:00"
                                                   << "Client"
                                                   << "Over"
                                                   << ""
                                                   << "13:00-15:00 7 2";
    QTest::newRow("until the next activity") << "full" << false << false << "09:00:00"
                                             << "next 12:30"
                                             << ""
                                             << ""
                                             << ""
                                             << "09:00-12:30 3 0";
    QTest::newRow("a single moment without a code") << "full" << false << false << "17:00:00"
                                                    << "moment"
                                                    << "No"
                                                    << ""
                                                    << ""
                                                    << "17:00-17:00 - 0";
    // The time field takes 02:30 as typed, since it knows no date. The refusal comes only when OK
    // puts the time together with the day.
    QTest::newRow("a start the clock change skips") << "clocksForward" << false << false << "02:30:00"
                                                    << ""
                                                    << ""
                                                    << ""
                                                    << "Invalid start time"
                                                    << "";
    QTest::newRow("an end the clock change skips") << "clocksForward" << false << false << "01:00:00"
                                                   << "02:30:00"
                                                   << ""
                                                   << ""
                                                   << "Invalid end time"
                                                   << "";
    QTest::newRow("start after the end") << "full" << false << false << "15:00:00"
                                         << "14:00:00"
                                         << ""
                                         << ""
                                         << "Start time (2026.03.10. 15:00:00) has to be earlier than end time "
                                            "(2026.03.10. 14:00:00)"
                                         << "";
    // 23:00 lies on the day before, followed by the day's arrival; on the
    // day itself nothing follows it.
    QTest::newRow("until a next activity that the day lacks") << "previousDay" << false << false << "23:00:00"
                                                              << "next 08:00"
                                                              << ""
                                                              << ""
                                                              << "There is no next activity for activity end alignment"
                                                              << "";
    // Yesterday's shift reaches to 10:00, so 09:00 to 11:00 overlaps it by one hour. A partial
    // overlap is enough for the refusal.
    QTest::newRow("inside yesterday's shift") << "lastDay" << false << false << "09:00:00"
                                              << "11:00:00"
                                              << ""
                                              << ""
                                              << "The selected timeframe has been handled by the last day's shift, "
                                                 "<br/> you can not edit in that timeframe."
                                              << "";
    // The edited row spans 08:00 to 12:00, and 13:00 to 15:00 lies wholly outside it. The next row
    // stays inside with 09:00 to 11:00 and is accepted.
    QTest::newRow("an edited interval moved away") << "full" << true << false << "13:00:00"
                                                   << "15:00:00"
                                                   << ""
                                                   << ""
                                                   << "Unable to move an edited interval beyond it's original "
                                                      "bounds. <br/>To move an interval properly, please insert a "
                                                      "new interval at <br/>the desired time, and delete it from "
                                                      "it's current position."
                                                   << "";
    QTest::newRow("an edited interval shrunk") << "full" << true << false << "09:00:00"
                                               << "11:00:00"
                                               << ""
                                               << ""
                                               << ""
                                               << "09:00-11:00 3 0";
}

void EditActivityDialogTest::answersWhatWasClickedAndItIsStored()
{
    QFETCH(QString, dayKind);
    QFETCH(bool, editFirstRow);
    QFETCH(bool, accepted);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, activity);
    QFETCH(QString, category);
    QFETCH(QString, refusal);
    QFETCH(QString, stored);
    if (!screens.isStarted())
        QSKIP("no backend");
    auto f = day();
    auto model = f->model();
    // This kind only moves the model to the day of the clock change and adds no intervals, so no
    // other refusal can come before the one under test.
    if (dayKind == QLatin1String("clocksForward")) {
        model->setSelectedDate(ClocksForward);
    } else if (dayKind != QLatin1String("empty")) {
        auto raw = f->rawDay();
        // Gives the first interval the stored office code, so that editing it answers a code the
        // store knows. The shrunk row expects its number 3.
        raw.intervals_[0].activityCodeId_ = f->office->getId();
        if (dayKind == QLatin1String("lastDay"))
            raw.lastDayShiftId_ = f->shift(QTime(10, 0))->getId();
        if (dayKind == QLatin1String("previousDay"))
            raw.shiftId_ = f->shift(QTime(22, 0), true)->getId();
        // Both levels are filled, because a row may switch the dialog to the accepted one after it
        // has opened.
        model->addIntervals({{Day, {{f->user->getId(), raw}}}}, ReportLevel::Raw);
        model->addIntervals({{Day, {{f->user->getId(), f->acceptedDay()}}}}, ReportLevel::Accepted);
    }
    // Taken from the model before anything is switched, so it is the raw interval from 08:00 to
    // 12:00.
    auto* dialog = open(*f, model.get(), editFirstRow ? std::optional(model->getInterval(0)) : std::nullopt);
    QTRY_VERIFY_WITH_TIMEOUT(dialog->isInitialized(), Patience);
    SCREEN_CHILD(QTimeEdit, fromTime, dialog, "fromTimeEdit");
    SCREEN_CHILD(QTimeEdit, toTime, dialog, "toTimeEdit");
    SCREEN_CHILD(QCheckBox, intervalBox, dialog, "intervalCheckBox");
    SCREEN_CHILD(QRadioButton, untilNext, dialog, "untilNextRadioButton");
    SCREEN_CHILD(QComboBox, activities, dialog, "activityComboBox");
    SCREEN_CHILD(QComboBox, categories, dialog, "categoryComboBox");
    SCREEN_CHILD(QLabel, validation, dialog, "validationLabel");
    SCREEN_CHILD(QDialogButtonBox, buttons, dialog, "buttonBox");

    // Comes before any typing, since the level decides what the other fields allow. The dialog
    // writes the switch into the model it shares with the test. At this level a single moment
    // cannot be chosen and the category "Default" is missing from the list.
    if (accepted) {
        SCREEN_CHILD(QRadioButton, acceptedLevel, dialog, "acceptedLevelRadioButton");
        QTest::mouseClick(acceptedLevel, Qt::LeftButton);
        QCOMPARE(model->getDataByLevel(), ReportLevel::Accepted);
        QVERIFY(intervalBox->isChecked());
        QVERIFY(!intervalBox->isEnabled());
        QCOMPARE(categories->findText(QStringLiteral("Default")), -1);
    }
    // The start is typed before the end is chosen, because the next activity, and with it the
    // label checked below, depends on the start.
    if (!from.isEmpty()) {
        typeTime(fromTime, from);
        QCOMPARE(fromTime->time().toString(QStringLiteral("HH:mm:ss")), from);
    }
    if (to.startsWith(QLatin1String("next "))) {
        QVERIFY(untilNext->isEnabled());
        // mid(5) drops the five characters of "next ", so "next 12:30" expects the label "Until
        // next activity (12:30)".
        QCOMPARE(untilNext->text(), QStringLiteral("Until next activity (%1)").arg(to.mid(5)));
        // Aimed at the button's mark near the left edge. The default, the middle of the widget,
        // can lie beyond the label and miss the clickable part if the layout stretches it. The
        // check box below is clicked the same way.
        QTest::mouseClick(untilNext, Qt::LeftButton, {}, QPoint(8, untilNext->height() / 2));
        QVERIFY(untilNext->isChecked());
    } else if (to == QLatin1String("moment")) {
        QTest::mouseClick(intervalBox, Qt::LeftButton, {}, QPoint(8, intervalBox->height() / 2));
        QVERIFY(!intervalBox->isChecked());
        QVERIFY(!toTime->isVisible());
    } else if (!to.isEmpty()) {
        typeTime(toTime, to);
        QCOMPARE(toTime->time().toString(QStringLiteral("HH:mm:ss")), to);
    }
    if (dayKind == QLatin1String("empty")) {
        QVERIFY(!untilNext->isEnabled());
        QCOMPARE(untilNext->text(), QStringLiteral("Until next activity (not available)"));
    }
    if (!activity.isEmpty()) {
        choose(activities, activity);
        QVERIFY2(activities->currentText().startsWith(activity), qPrintable(activities->currentText()));
    }
    if (!category.isEmpty()) {
        choose(categories, category);
        QVERIFY2(categories->currentText().startsWith(category), qPrintable(categories->currentText()));
    }

    // A disabled button ignores clicks, so the test waits until OK can be pressed.
    QTRY_VERIFY_WITH_TIMEOUT(buttons->button(QDialogButtonBox::Ok)->isEnabled(), Patience);
    QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    if (!refusal.isEmpty()) {
        QTRY_COMPARE(validation->text(), refusal);
        QVERIFY(validation->isVisible());
        QVERIFY(dialog->isVisible());
        // Rejected is also the result of a dialog that has not been closed, so this only shows
        // that it was not accepted. The visibility check above shows that it is still open.
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        QCOMPARE(storedActivities(), QStringList());
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(dialog->result(), int(QDialog::Accepted), Patience);
    // The dialog itself saves nothing. Only after it has accepted does the test take the opener's
    // part and store the answer.
    storeAnswer(*dialog, *model);
    QTRY_COMPARE_WITH_TIMEOUT(storedActivities(), QStringList{stored}, Patience);
}

void EditActivityDialogTest::opensWhatItEdits()
{
    if (!screens.isStarted())
        QSKIP("no backend");
    auto f = day();
    auto model = f->model();
    f->fill(*model);
    // An interval without an end, of a code the dialog does not list.
    auto interval = model->getInterval(1);
    interval.end_ = QDateTime();
    interval.activityCodeId_ = 999;
    auto* dialog = open(*f, model.get(), interval);
    QTRY_VERIFY_WITH_TIMEOUT(dialog->isInitialized(), Patience);
    SCREEN_CHILD(QTimeEdit, toTime, dialog, "toTimeEdit");
    SCREEN_CHILD(QRadioButton, fixedEnd, dialog, "toTimeRadioButton");
    SCREEN_CHILD(QComboBox, activities, dialog, "activityComboBox");
    SCREEN_CHILD(QComboBox, categories, dialog, "categoryComboBox");
    QCOMPARE(toTime->time(), QTime(13, 0));
    QVERIFY(fixedEnd->isChecked());
    // The code 999 matches no entry, so nothing is selected and the answered id is 0 rather than
    // 999.
    QCOMPARE(activities->currentIndex(), -1);
    QCOMPARE(dialog->getSelectedActivityCodeId(), 0);
    QStringList listed;
    for (int row = 0; row < activities->count(); ++row)
        listed << activities->itemText(row);
    // Pins the order as well: the stored codes as name and number, then the entry for no code at
    // the end.
    QCOMPARE(listed, (QStringList{"Office (3)", "Client visit (7)", "No activity code"}));
    // At the raw level the category is none, whatever the list shows.
    QVERIFY(!categories->isEnabled());
    // Code can change the selection of a disabled list even though an operator cannot. The answer
    // has to stay None all the same.
    categories->setCurrentIndex(0);
    QCOMPARE(int(dialog->getSelectedActivityCategory()), int(db::ActivityCategory::None));
    // The dialog was opened with an interval, so there is no custom activity to hand back.
    QCOMPARE(dialog->getEditedCustomActivity(), nullptr);
    QCOMPARE(dialog->interfaceType(), std::type_index(typeid(IEditActivityDialog)));
    QVERIFY(qobject_cast<common::details::IEditActivityDialogMeta*>(dialog->signalObject()));
    // Compares a class name given as text, which the compiler does not check. If the interface is
    // renamed, this string has to follow by hand.
    QVERIFY(dialog->inherits("common::IEditActivityDialog"));
}

void EditActivityDialogTest::customActivityKeepsItsLevelAndCode()
{
    if (!screens.isStarted())
        QSKIP("no backend");
    auto f = day();
    auto model = f->model();
    f->fill(*model);
    // Set before the dialog opens. With a custom activity both level buttons are locked, so the
    // level could not be switched afterwards.
    model->setDataByLevel(ReportLevel::Accepted);
    auto custom = f->make<db::CustomActivity>();
    custom->setDate(Day);
    custom->setStart(at(13));
    custom->setEnd(at(14, 30));
    custom->setCategory(db::ActivityCategory::Overtime);
    custom->setActivityCode(f->visit);
    auto* dialog = open(*f, model.get(), std::nullopt, custom);
    QTRY_VERIFY_WITH_TIMEOUT(dialog->isInitialized(), Patience);
    for (const char* name : {"rawLevelRadioButton", "acceptedLevelRadioButton"}) {
        SCREEN_CHILD(QRadioButton, level, dialog, name);
        QVERIFY(!level->isEnabled());
    }
    SCREEN_CHILD(QCheckBox, intervalBox, dialog, "intervalCheckBox");
    SCREEN_CHILD(QComboBox, activities, dialog, "activityComboBox");
    SCREEN_CHILD(QComboBox, categories, dialog, "categoryComboBox");
    SCREEN_CHILD(QDialogButtonBox, buttons, dialog, "buttonBox");
    QVERIFY(!intervalBox->isEnabled());
    // The raw level offers this entry, as opensWhatItEdits() shows. Here, at the accepted level,
    // it must be missing.
    QCOMPARE(activities->findText(QStringLiteral("No activity code")), -1);
    QCOMPARE(activities->currentText(), QStringLiteral("Client visit (7)"));
    QCOMPARE(categories->currentText(), QStringLiteral("Overtime"));
    QCOMPARE(dialog->getEditedCustomActivity(), custom);

    // Shrunk inside its bounds: stored as the opener saves it.
    SCREEN_CHILD(QTimeEdit, toTime, dialog, "toTimeEdit");
    // The activity runs from 13:00 to 14:30, so an end at 14:00 stays inside its bounds.
    typeTime(toTime, QStringLiteral("14:00:00"));
    QTRY_VERIFY_WITH_TIMEOUT(buttons->button(QDialogButtonBox::Ok)->isEnabled(), Patience);
    QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(dialog->result(), int(QDialog::Accepted), Patience);
    // The custom activity being edited was never stored. storeAnswer() creates a new one from the
    // answer, so exactly one text is expected.
    storeAnswer(*dialog, *model);
    QTRY_COMPARE_WITH_TIMEOUT(storedActivities(), QStringList{QStringLiteral("13:00-14:00 7 2")}, Patience);
}

// The store answers a custom activity's times in UTC; the dialog shows them
// as the workstation's and answers the same moments.
void EditActivityDialogTest::aStoredActivityShowsTheWorkstationsTimes()
{
    if (!screens.isStarted())
        QSKIP("no backend");
    auto f = day();
    auto model = f->model();
    f->fill(*model);
    client::EntityManager scratch;
    auto activity = scratch.create<db::CustomActivity>();
    activity->setDate(Day);
    activity->setStart(at(13));
    activity->setEnd(at(14, 30));
    auto set = std::make_shared<DataSet>();
    set->addEntities({activity}, DataSet::createdTag + db::CustomActivity::typeName);
    // Written directly to the store, without a user or a code, since only the times matter in this
    // test.
    screens.store().persistDataSet(set);
    const auto stored = screens.stored<db::CustomActivity>();
    QCOMPARE(stored.size(), 1);
    // The dialog gets the object read back from the store, not the one made above, whose times
    // were still local.
    auto* dialog = open(*f, model.get(), std::nullopt, stored.first());
    QTRY_VERIFY_WITH_TIMEOUT(dialog->isInitialized(), Patience);
    SCREEN_CHILD(QTimeEdit, fromTime, dialog, "fromTimeEdit");
    SCREEN_CHILD(QTimeEdit, toTime, dialog, "toTimeEdit");
    SCREEN_CHILD(QDialogButtonBox, buttons, dialog, "buttonBox");
    // 13:00 in this zone is 12:00 in UTC on this day. A dialog that showed the stored value
    // without converting it would say 12:00 here.
    QCOMPARE(fromTime->time(), QTime(13, 0));
    QCOMPARE(toTime->time(), QTime(14, 30));
    QTRY_VERIFY_WITH_TIMEOUT(buttons->button(QDialogButtonBox::Ok)->isEnabled(), Patience);
    QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(dialog->result(), int(QDialog::Accepted), Patience);
    // Two date-times are equal when they mean the same moment, whatever zone each is kept in, so
    // this checks the moment and not its notation.
    QCOMPARE(dialog->getStart(), at(13));
    QCOMPARE(dialog->getEnd(), std::optional(at(14, 30)));
}

// Supplies main() with the application object that widgets need. The moc file included after it is
// required because classes with Q_OBJECT are defined in this source file and not in a header.
QTEST_MAIN(EditActivityDialogTest)
#include "tst_EditActivityDialog.moc"
