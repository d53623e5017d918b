// Automated reports on the real store: the save paths the backend confines to
// the automated report folder, the dialog's rules saved and read back, the
// rules it refuses, and the scheduler on a manual clock: a due report runs
// once, its file lands inside the folder by a rename, its mail reaches a
// loopback SMTP server, a failure is logged and tried again, a path
// leading out is refused, deactivated operators get nothing and run nothing,
// a report holds only the users its owner reads, files already there are
// kept when the rule asks, and disabled and one-time rules run no more.
#include "StoreSeeding.h"
#include "BackendFixture.h"
#include "LoopbackSmtpServer.h"

#include "sarvik/backend/attendance/AutomatedReportScheduler.h"
#include "sarvik/backend/store/files/ZipEntryChecker.h"
#include "sarvik/backend/settings/EmailCoreService.h"
#include "sarvik/backend/sessions/OperatorStore.h"
#include "sarvik/backend/records/SettingsValueStore.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/files/XlsxDocument.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IAttendanceAPIService.h"
#include "sarvik/common/IAttendanceAPIServiceAuthorizator.h"
#include "sarvik/common/IEmailService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ServiceMetaTypes.h"
#include "sarvik/common/dto/WorktimeReportParams.h"
#include "sarvik/common/ui/IBasicReportsPage.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/AutomatedReportLogEntry.h"
#include "sarvik/db/AutomatedReportLogEntryRuleRelation.h"
#include "sarvik/db/AutomatedReportRule.h"
#include "sarvik/db/AutomatedReportRuleAdminsRelation.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentAdministratorsRelation.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/SavedFilter.h"
#include "sarvik/db/SavedFilterAdminRelation.h"
#include "sarvik/db/SavedFilterAutomatedReportRulesRelation.h"
#include "sarvik/db/ScheduledTask.h"
#include "sarvik/db/ScheduledTaskAutomatedReportRelation.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserWorktimeCorrectionsRelation.h"
#include "sarvik/db/WorktimeCorrection.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

using namespace sarvik;
using backend::AutomatedReportScheduler;
using common::CallerContext;
using common::DataSet;
using common::EntityQueryMethod;
using common::RelationWithKeys;
using db::EntityType;

namespace {

// Used for the operators the tests add; no check depends on its text.
const QString Password = QStringLiteral("Reports-Secret-1");
// What the tests' own producers return as a report. Fixed bytes allow an exact comparison with the
// file written and the attachment mailed.
const QByteArray ReportBytes("PK fixed report");
// The step of the manual clock, one minute. It is small against the hour or day between sendings,
// so ticking does not jump over one.
constexpr qint64 StepMs = 60 * 1000;

// The key under which an operator's map of levels holds the right to the reports page.
QString reportsKey()
{
    return common::Privilege::of<common::IBasicReportsPage>().getKey();
}

// Gives an empty array for a file that cannot be opened, so a comparison with the expected bytes
// also covers that the file exists.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What a rule of the dialog holds.
struct RuleSpec
{
    // Within the 2 to 50 characters the dialog demands, so only the tests about names need to set
    // it. A package is mailed under this name.
    QString name = QStringLiteral("Daily balance");
    // Empty by default, like the path and the administrators. A rule saved through the dialog
    // needs at least one of the three.
    QString emails;
    QString savePath;
    // Ids of the operators who get the report by mail, besides the addresses in emails.
    QList<int> admins;
    // With 0 the rule is linked to no saved report.
    int reportId = 0;
    // When false, neither a schedule nor its link goes into the set.
    bool withSchedule = true;
    QDateTime target; // the next sending
    // The frequency is fixed at 1 in newRule, so the unit alone gives the distance between two
    // sendings.
    db::ScheduledTaskUnit unit = db::ScheduledTaskUnit::Days;
    // Whether sendings missed while nothing ran are all made up for, or just the last of them.
    bool allMissed = true;
    bool package = false; // the files compressed into one
    bool overwrite = true; // a file already at the path is replaced
    bool once = false; // the schedule runs once
    bool disabled = false;
};

} // namespace

// Every test and every data row gets its own runtime, folders and mail server from init(), so
// nothing carries over and the manual clock starts at 2024-01-01 again, the date seen in the
// expected file names.
class tst_BackendAutomatedReports : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void savePathsStayInsideTheFolder_data();
    void savePathsStayInsideTheFolder();
    void rulesRoundTrip();
    void refusedRulesStoreNothing_data();
    void refusedRulesStoreNothing();
    void aDueReportRunsOnceInsideTheFolderAndIsMailed();
    void aFailedRunIsLoggedAndTriedAgain();
    void theSchedulerRefusesPathsLeadingOut_data();
    void theSchedulerRefusesPathsLeadingOut();
    void theRuntimeRunsDueReports();
    void missedDatesRunAsTheRuleSays_data();
    void missedDatesRunAsTheRuleSays();
    void theLevelsOfTheReportsPage_data();
    void theLevelsOfTheReportsPage();
    void aPackageHoldsEveryFile();
    void deactivatedOperatorsGetNothing_data();
    void deactivatedOperatorsGetNothing();
    void anOwnersReportHoldsOnlyTheUsersHeReads();
    void aRuleKeepingFilesWritesBesideThem();
    void aDisabledRuleDoesNotRun();
    void aRuleRunOnceIsNotRunAgain();
    void theEarliestSendingWakesTheScheduler();

private:
    // Asks the fixture at each call and keeps no reference, as some tests restart the fixture
    // halfway.
    backend::StoreEntityService& store() const { return *fixture->runtime().store(); }
    std::shared_ptr<common::IAttendanceAPIService> attendance() const
    {
        return fixture->runtime().get<common::IAttendanceAPIService>();
    }
    // An empty path stands for no folder set.
    void setFolder(const QString& path) const;
    // A saved report of the owner's (none: the operator's); returns its id.
    int addReport(const QString& name, int owner = 0,
                  const std::optional<db::SavedFilterFilter>& filter = std::nullopt) const;
    // An unsaved set with the rule, its schedule and its links, for either save() or storeRule().
    std::shared_ptr<DataSet> newRule(const RuleSpec& spec) const;
    // Saves through the attendance service, so the dialog's checks apply and a refusal comes out
    // as an exception.
    void save(const std::shared_ptr<DataSet>& changes) const;
    // Stored the way the dialog stores it, refusals of the checks aside.
    int storeRule(const RuleSpec& spec) const;
    // Ordered by id, so first() is the oldest entry and last() the newest.
    QList<std::shared_ptr<db::AutomatedReportLogEntry>> logs() const;
    // Read from the store at each call, so it shows where the scheduler has moved the next
    // sending. Null when there is no such rule.
    std::shared_ptr<db::ScheduledTask> scheduleOf(int ruleId) const;
    // A scheduler of the test's own, started, making the files with producer.
    std::shared_ptr<AutomatedReportScheduler> scheduler(AutomatedReportScheduler::ReportProducer producer);
    // Moves the clock on by steps until there are that many log entries.
    void tickUntilLogged(int entries);

    std::unique_ptr<BackendFixture> fixture;
    // The automated report folder of the test; all files of a report have to end up in it.
    std::unique_ptr<QTemporaryDir> folder;
    // A folder that some links and paths lead to. Nothing may be written here.
    std::unique_ptr<QTemporaryDir> outside;
    std::unique_ptr<LoopbackSmtpServer> smtp;
    // The fixture's own operator, who owns the saved reports unless a test names another owner.
    int operatorId = 0;
};

// Registration holds for the whole process, so it is done once and not in init().
void tst_BackendAutomatedReports::initTestCase()
{
    common::registerMetaTypes();
}

// Starts the runtime, lays out a folder with links leading in and out of it, and points the
// settings for the folder and for mail at the test's own places.
void tst_BackendAutomatedReports::init()
{
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
    // The runtime's own scheduler makes no files here; the tests run theirs.
    fixture->runtime().automatedReports()->stop();
    operatorId = backend::OperatorStore(fixture->runtime().store()).findByName(BackendFixture::OperatorName)->getId();
    folder = std::make_unique<QTemporaryDir>();
    outside = std::make_unique<QTemporaryDir>();
    // The folder holds "sub", "in" as a link to it, "out" as a link to the outside folder, and
    // link.xlsx as a link to a file there that does not exist. Writing through that last link
    // would create the file outside.
    QVERIFY(QDir(folder->path()).mkpath(QStringLiteral("sub")));
    QVERIFY(QFile::link(outside->path(), folder->filePath(QStringLiteral("out"))));
    QVERIFY(QFile::link(folder->filePath(QStringLiteral("sub")), folder->filePath(QStringLiteral("in"))));
    QVERIFY(
        QFile::link(outside->filePath(QStringLiteral("stolen.xlsx")), folder->filePath(QStringLiteral("link.xlsx"))));
    setFolder(folder->path());
    smtp = std::make_unique<LoopbackSmtpServer>();
    // Needs the running server, whose connection data it stores.
    BackendFixture::run(fixture->runtime().get<common::IEmailService>()->setSMTPConnection(smtp->connection()));
}

// The runtime goes first, so that it no longer uses the mail server or the folders when these are
// taken down.
void tst_BackendAutomatedReports::cleanup()
{
    fixture.reset();
    smtp.reset();
    folder.reset();
    outside.reset();
}

// Nothing is shared between the tests, so cleanup() has done all there is to do.
void tst_BackendAutomatedReports::cleanupTestCase() {}

void tst_BackendAutomatedReports::setFolder(const QString& path) const
{
    // Writes the value directly to the settings, without a service call or an operator's rights.
    backend::SettingsValueStore(fixture->runtime().store(), fixture->runtime().entityCache())
        .write({{db::SettingsDataKey::AutomatedReportFolder, path}});
}

// Stores a balance report and links it to its owner. The owner matters: a run takes place with his
// access, and only while he is an active operator.
int tst_BackendAutomatedReports::addReport(const QString& name, int owner,
                                           const std::optional<db::SavedFilterFilter>& filter) const
{
    auto report = std::static_pointer_cast<db::SavedFilter>(store().create(EntityType::SavedFilter));
    report->setName(name);
    report->setFilterType(db::SavedFilterFilterType::BalanceReport);
    // Most tests leave the filter out, because their producers return fixed bytes without looking
    // at it.
    if (filter)
        report->setFilter(*filter);
    auto set = std::make_shared<DataSet>();
    set->addEntities({report}, DataSet::createdTag + db::SavedFilter::typeName);
    set->addRelations({RelationWithKeys(std::make_shared<db::SavedFilterAdminRelation>(), report->getId(),
                                        owner ? owner : operatorId)},
                      DataSet::createdTag);
    // Read before persisting, because the result is looked up by the id the entity had when it
    // went in.
    const int temporary = report->getId();
    return store().persistDataSet(set).value(EntityType::SavedFilter).value(temporary, temporary);
}

// Everything in the set is linked by temporary ids, so rule, schedule and links have to be stored
// together in one go.
std::shared_ptr<DataSet> tst_BackendAutomatedReports::newRule(const RuleSpec& spec) const
{
    auto rule = std::static_pointer_cast<db::AutomatedReportRule>(store().create(EntityType::AutomatedReportRule));
    rule->setName(spec.name);
    rule->setCustomEmailAddresses(spec.emails);
    rule->setSavePath(spec.savePath);
    rule->setLanguage(QStringLiteral("en"));
    rule->setOverwriteIfExists(spec.overwrite);
    rule->setIsDisabled(spec.disabled);
    rule->setSaveSinglePackage(spec.package);
    auto set = std::make_shared<DataSet>();
    set->addEntities({rule}, DataSet::createdTag + db::AutomatedReportRule::typeName);
    DataSet::RelationSet links;
    if (spec.withSchedule) {
        auto task = std::static_pointer_cast<db::ScheduledTask>(store().create(EntityType::ScheduledTask));
        // Without a target the first sending is an hour away, so a rule saved just for the dialog
        // is not due.
        const QDateTime target = spec.target.isValid() ? spec.target : fixture->now().addSecs(3600);
        // The base and the next sending start out equal. A run moves the target on: a daily rule
        // for 1 January then shows 2 January.
        task->setBaseDateTime(target);
        task->setTargetDateTime(target);
        task->setFrequency(1);
        task->setUnit(spec.unit);
        task->setExecuteAllMissedTimes(spec.allMissed);
        task->setRunType(spec.once ? db::ScheduledTaskRunType::Once : db::ScheduledTaskRunType::Repeated);
        set->addEntities({task}, DataSet::createdTag + db::ScheduledTask::typeName);
        // The order of the two ids is part of the relation: here the schedule comes first, in the
        // links to administrators the rule does.
        links << RelationWithKeys(std::make_shared<db::ScheduledTaskAutomatedReportRelation>(), task->getId(),
                                  rule->getId());
    }
    for (const int admin : spec.admins)
        links << RelationWithKeys(std::make_shared<db::AutomatedReportRuleAdminsRelation>(), rule->getId(), admin);
    if (spec.reportId)
        links << RelationWithKeys(std::make_shared<db::SavedFilterAutomatedReportRulesRelation>(), spec.reportId,
                                  rule->getId());
    set->addRelations(links, DataSet::createdTag);
    return set;
}

// Runs as the fixture's operator, both as the calling session and as the context passed to the
// service.
void tst_BackendAutomatedReports::save(const std::shared_ptr<DataSet>& changes) const
{
    const CallerContext& caller = fixture->operatorContext();
    BackendFixture::callAs(
        caller, [&] { BackendFixture::run(attendance()->saveDataForAutomatedReportDialog(changes, caller)); });
}

// Writes to the store directly. That lets a test store what the dialog refuses, such as a path
// leading out of the folder, and see what the scheduler makes of it.
int tst_BackendAutomatedReports::storeRule(const RuleSpec& spec) const
{
    const auto set = newRule(spec);
    // newRule puts exactly one rule into the set, so first() is that rule.
    const int temporary = set->getEntitiesOfType<db::AutomatedReportRule>().first()->getId();
    return store().persistDataSet(set).value(EntityType::AutomatedReportRule).value(temporary, temporary);
}

QList<std::shared_ptr<db::AutomatedReportLogEntry>> tst_BackendAutomatedReports::logs() const
{
    QList<std::shared_ptr<db::AutomatedReportLogEntry>> entries;
    for (const auto& entity : store().getAll(EntityType::AutomatedReportLogEntry, EntityQueryMethod::Current))
        entries << std::static_pointer_cast<db::AutomatedReportLogEntry>(entity);
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a->getId() < b->getId(); });
    return entries;
}

std::shared_ptr<db::ScheduledTask> tst_BackendAutomatedReports::scheduleOf(int ruleId) const
{
    const auto rule = std::static_pointer_cast<db::AutomatedReportRule>(
        store().getById(EntityType::AutomatedReportRule, ruleId, EntityQueryMethod::Current));
    return rule ? rule->getScheduledTask() : nullptr;
}

// Shares the store, clock and task service of the runtime, so fixture->advance() drives it too.
// Only the making of the files is replaced; they are written to the folder and mailed through the
// runtime's email service. Callers hold on to the result for the rest of the test.
std::shared_ptr<AutomatedReportScheduler>
tst_BackendAutomatedReports::scheduler(AutomatedReportScheduler::ReportProducer producer)
{
    const auto email =
        std::static_pointer_cast<backend::EmailCoreService>(fixture->runtime().get<common::IEmailService>());
    // The folder's path is copied into the function here, so a later setFolder() would not change
    // it for this scheduler.
    auto made = std::make_shared<AutomatedReportScheduler>(
        fixture->runtime().store(), fixture->runtime().clock(), fixture->runtime().taskService(),
        [path = folder->path()] { return path; }, std::move(producer),
        [email](const common::EmailAddress& to, const common::EmailMessage& message) {
            // The callback returns nothing, so a mail that was not delivered has to be reported by
            // an exception.
            if (!email->deliver(to, message, backend::MailSink::Content::Plain))
                throw std::runtime_error("not sent");
        });
    made->start();
    return made;
}

// The scheduler reads the stored rules in a task of its own: a step may come before it wakes.
void tst_BackendAutomatedReports::tickUntilLogged(int entries)
{
    QElapsedTimer waited;
    waited.start();
    // Two times are at work: the manual clock moves a minute per round, while the short wait gives
    // the scheduler's task real time to run. The loop gives up after 20 seconds of real time.
    while (logs().size() < entries && waited.elapsed() < 20000) {
        fixture->advance(StepMs);
        QTest::qWait(50);
    }
    // Also fails when there are more entries than asked for, so a report that ran too often is
    // noticed.
    QTRY_COMPARE(logs().size(), entries);
}

// For a usable path, text is the full path it resolves to; for the others it is a part of the
// reason.
void tst_BackendAutomatedReports::savePathsStayInsideTheFolder_data()
{
    QTest::addColumn<QString>("pattern"); // %1: the folder, %2: a folder outside
    QTest::addColumn<bool>("usable");
    QTest::addColumn<QString>("text"); // %1: the folder's real path

    // No report is made when a path is checked, so [USER] is filled with the word User in place of
    // a name.
    QTest::newRow("macros replaced") << "daily/[YEAR]-[MONTH]-[DAY] [USER].xlsx" << true
                                     << "%1/daily/2024-01-01 User.xlsx";
    QTest::newRow("date and creation") << "[DATE]_[CREATED].csv" << true << "%1/2024-01-01_2024-01-01.csv";
    QTest::newRow("absolute inside") << "%1/sub/report.pdf" << true << "%1/sub/report.pdf";
    // The answer shows the place behind the link: "in" becomes "sub".
    QTest::newRow("a link that stays inside") << "in/report.xlsx" << true << "%1/sub/report.xlsx";
    QTest::newRow("dot dot") << "../report.xlsx" << false << "must not contain \"..\"";
    // This one would end up inside the folder again and is refused all the same: the dots are not
    // allowed wherever they lead.
    QTest::newRow("dot dot coming back") << "sub/../report.xlsx" << false << "must not contain \"..\"";
    QTest::newRow("absolute outside") << "%2/report.xlsx" << false << "leads outside";
    QTest::newRow("a link to a folder outside") << "out/report.xlsx" << false << "leads outside";
    // The link itself lies in the folder, but the file it names does not.
    QTest::newRow("a link to a file outside") << "link.xlsx" << false << "leads outside";
    QTest::newRow("a folder") << "sub" << false << "names a folder";
    QTest::newRow("no file") << "sub/" << false << "names no file";
    // The empty pattern is a sign for the test to clear the folder setting.
    QTest::newRow("no folder set") << "" << false << "No folder is set";
}

void tst_BackendAutomatedReports::savePathsStayInsideTheFolder()
{
    QFETCH(QString, pattern);
    QFETCH(bool, usable);
    QFETCH(QString, text);
    // Goes on with an ordinary pattern, so the folder setting is the only thing left to object to.
    if (pattern.isEmpty()) {
        setFolder(QString());
        pattern = QStringLiteral("report.xlsx");
    }
    // The temporary folder may itself be reached through a link, and the answers hold resolved
    // paths.
    const QString real = QFileInfo(folder->path()).canonicalFilePath();
    const CallerContext& caller = fixture->operatorContext();
    QPair<QString, bool> answer;
    BackendFixture::callAs(caller, [&] {
        // replace() changes the string in place, hence the copy of the fetched pattern.
        answer = BackendFixture::result(attendance()->validateSavePath(
            QString(pattern).replace("%1", folder->path()).replace("%2", outside->path()), caller));
    });
    // The reasons contain no %1, so for the refused rows the replacement does nothing.
    QVERIFY2(answer.first.contains(QString(text).replace("%1", real)), qPrintable(answer.first));
    QCOMPARE(answer.second, usable);
    // Checking a path must not create anything behind it, not even through the links.
    QVERIFY(QDir(outside->path()).isEmpty());
}

// Saves a full rule, reads it back as the dialog does, then removes it and looks for what is left
// over.
void tst_BackendAutomatedReports::rulesRoundTrip()
{
    const int reportId = addReport(QStringLiteral("Balance"));
    RuleSpec spec;
    // Mixed separators and a trailing one: the text must come back unchanged and not tidied into a
    // list.
    spec.emails = QStringLiteral("ann@example.com, bob@example.com;");
    spec.savePath = QStringLiteral("[DATE].xlsx");
    spec.admins = {operatorId};
    spec.reportId = reportId;
    save(newRule(spec));

    const CallerContext& caller = fixture->operatorContext();
    std::shared_ptr<DataSet> data;
    BackendFixture::callAs(caller, [&] {
        data = BackendFixture::result(
            attendance()->getDataForAutomatedReportDialog({db::SavedFilterFilterType::BalanceReport}, caller));
    });
    const auto rules = data->getEntitiesOfType<db::AutomatedReportRule>();
    QCOMPARE(rules.size(), 1);
    const auto rule = rules.first();
    QCOMPARE(rule->getName(), spec.name);
    QCOMPARE(rule->getCustomEmailAddresses(), spec.emails); // as typed
    QCOMPARE(rule->getSavePath(), spec.savePath);
    QCOMPARE(data->getEntitiesOfType<db::ScheduledTask>().size(), 1);
    QCOMPARE(data->getEntitiesOfType<db::SavedFilter>().size(), 1);
    QVERIFY(data->getEntitiesOfType<db::Administrator>().size() >= 1);
    const auto& links = data->getRelations();
    QCOMPARE(links.value(db::RelationType::AutomatedReportRuleAdminsRelation).begin()->secondId, operatorId);
    QCOMPARE(links.value(db::RelationType::SavedFilterAutomatedReportRulesRelation).begin()->firstId, reportId);
    QCOMPARE(links.value(db::RelationType::ScheduledTaskAutomatedReportRelation).size(), 1);
    // The report its rule runs is served even when its type was not asked for.
    BackendFixture::callAs(caller, [&] {
        data = BackendFixture::result(
            attendance()->getDataForAutomatedReportDialog({db::SavedFilterFilterType::DayOff}, caller));
    });
    // The report is a balance report although only DayOff was asked for. This answer also carries
    // the schedule that is removed below.
    QCOMPARE(data->getEntitiesOfType<db::SavedFilter>().size(), 1);

    // Removing the rule takes its schedule and its log along.
    auto withLog = std::make_shared<DataSet>();
    auto entry =
        std::static_pointer_cast<db::AutomatedReportLogEntry>(store().create(EntityType::AutomatedReportLogEntry));
    // The entry is stored directly and linked to the rule, so the removal has a log to take along.
    withLog->addEntities({entry}, DataSet::createdTag + db::AutomatedReportLogEntry::typeName);
    withLog->addRelations(
        {RelationWithKeys(std::make_shared<db::AutomatedReportLogEntryRuleRelation>(), entry->getId(), rule->getId())},
        DataSet::createdTag);
    store().persistDataSet(withLog);
    // Makes sure that the empty log at the end is the work of the removal.
    QCOMPARE(logs().size(), 1);
    auto removal = std::make_shared<DataSet>();
    // The set names the rule and its schedule but not the log entry, which therefore has to
    // disappear through the rule.
    removal->addEntities({rule}, DataSet::deletedTag + db::AutomatedReportRule::typeName);
    removal->addEntities({data->getEntitiesOfType<db::ScheduledTask>().first()},
                         DataSet::deletedTag + db::ScheduledTask::typeName);
    save(removal);
    QVERIFY(store().getAll(EntityType::AutomatedReportRule, EntityQueryMethod::Current).isEmpty());
    QVERIFY(store().getAll(EntityType::ScheduledTask, EntityQueryMethod::Current).isEmpty());
    QVERIFY(logs().isEmpty());
}

// The first word says which part of a valid rule is spoilt, and the text after the first space is
// the value for it.
void tst_BackendAutomatedReports::refusedRulesStoreNothing_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("refusal");

    // The value is " x  ", four characters long but a single letter without the blanks. It is
    // refused only if the blanks do not count.
    QTest::newRow("a name of one letter") << "name  x  "
                                          << "Reports must have a name between 2 and 50 characters.";
    // One more than the 50 characters allowed.
    QTest::newRow("a name of 51 letters")
        << "name " + QString(51, QLatin1Char('n')) << "Reports must have a name between 2 and 50 characters.";
    // The first address is fine, and the message has to name the second.
    QTest::newRow("an invalid address") << "emails ann@example.com;not-an-address"
                                        << "Invalid custom e-mail address: not-an-address";
    // The value is not empty, yet it holds no address, and the rule has no administrator and no
    // path either.
    QTest::newRow("separators only, nobody to deliver to")
        << "emails  ,; "
        << "Please provide at least one administrator, e-mail address or save path!";
    QTest::newRow("no schedule") << "schedule"
                                 << "The automated report has no schedule.";
    QTest::newRow("no saved report") << "report"
                                     << "An automated report runs exactly one saved report.";
    QTest::newRow("another kind of record") << "user"
                                            << "Only automated report rules can be saved here.";
    QTest::newRow("a schedule of something else") << "other"
                                                  << "Only the schedules of automated reports can be saved here.";
}

// Starts from a rule that would be accepted and spoils one thing, so the refusal can be put down
// to that. Afterwards neither the rule nor its schedule may be in the store.
void tst_BackendAutomatedReports::refusedRulesStoreNothing()
{
    QFETCH(QString, change);
    QFETCH(QString, refusal);
    const QString what = change.section(QLatin1Char(' '), 0, 0);
    // Takes everything after the first space, further spaces included, which the rows with blanks
    // need.
    const QString value = change.section(QLatin1Char(' '), 1);
    RuleSpec spec;
    spec.emails = QStringLiteral("ann@example.com");
    spec.reportId = addReport(QStringLiteral("Balance"));
    if (what == QLatin1String("name"))
        spec.name = value;
    if (what == QLatin1String("emails"))
        spec.emails = value;
    spec.withSchedule = what != QLatin1String("schedule");
    if (what == QLatin1String("report"))
        spec.reportId = 0;
    const auto set = newRule(spec);
    // The rule itself stays valid; the added user is what makes the whole set unacceptable.
    if (what == QLatin1String("user"))
        set->addEntities({store().create(EntityType::User)}, DataSet::createdTag + db::User::typeName);
    // A stored schedule that no automated report owns, changed along.
    std::shared_ptr<db::ScheduledTask> other;
    if (what == QLatin1String("other")) {
        auto made = std::static_pointer_cast<db::ScheduledTask>(store().create(EntityType::ScheduledTask));
        made->setFrequency(5);
        // persist() gives the stored id, and the schedule is read back under it.
        other = std::static_pointer_cast<db::ScheduledTask>(store().getById(
            EntityType::ScheduledTask, store().persist(EntityType::ScheduledTask, made), EntityQueryMethod::Current));
        QVERIFY(other);
        // Changes a clone, so the frequency of 5 remains in the object read from the store and the
        // 7 exists only in the set.
        auto changed = std::static_pointer_cast<db::ScheduledTask>(other->clone());
        changed->setFrequency(7);
        set->addEntities({changed}, DataSet::updatedTag + db::ScheduledTask::typeName);
    }
    const QString refused = BackendFixture::refusal([&] { save(set); });
    QVERIFY2(refused.contains(refusal), qPrintable(refused));
    QVERIFY(store().getAll(EntityType::AutomatedReportRule, EntityQueryMethod::Current).isEmpty());
    const auto schedules = store().getAll(EntityType::ScheduledTask, EntityQueryMethod::Current);
    // The schedule of the refused rule must be gone too; only the one stored beforehand may be
    // there, still with its frequency of 5.
    QCOMPARE(schedules.size(), other ? 1 : 0);
    if (other)
        QCOMPARE(std::static_pointer_cast<db::ScheduledTask>(schedules.first())->getFrequency(), 5);
}

// Follows one run through all its results: the log entry, the file, the mail and the schedule
// moved on.
void tst_BackendAutomatedReports::aDueReportRunsOnceInsideTheFolderAndIsMailed()
{
    RuleSpec spec;
    spec.emails = QStringLiteral("ann@example.com");
    spec.savePath = QStringLiteral("daily/[DATE] [USER].xlsx");
    spec.reportId = addReport(QStringLiteral("Balance"));
    // Due at once, so the first steps of the clock set it off.
    spec.target = fixture->now();
    const int ruleId = storeRule(spec);
    // A file already there is replaced by a rename: a second link to it keeps the old bytes.
    const QString path = folder->filePath(QStringLiteral("daily/2024-01-01 Ann Smith.xlsx"));
    QVERIFY(QDir(folder->path()).mkpath(QStringLiteral("daily")));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
    old.close();
    const QString kept = folder->filePath(QStringLiteral("kept"));
    // A hard link: both names lead to the same bytes on disk. Writing into the old file would
    // change both, while a rename gives the path a new file and leaves "kept" with the old one. It
    // lies outside "daily" so that the listing below shows the report alone.
    QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(kept).constData()), 0);

    QList<QDateTime> asked;
    const auto running = scheduler([&asked](const AutomatedReportScheduler::Run& run) {
        asked << run.due;
        common::FileResult file;
        file.name_ = QStringLiteral("balance.xlsx");
        file.data_ = ReportBytes;
        // The source of the name in the path; the file's own name is used for the attachment.
        file.metaData_.insert(QStringLiteral("userName"), QStringLiteral("Ann Smith"));
        return QList<common::FileResult>{file};
    });
    tickUntilLogged(1);
    const auto entry = logs().first();
    QCOMPARE(int(entry->getStatus()), int(db::AutomatedReportLogEntryStatus::Sent));
    // The planned time is logged, although the clock has moved on by at least a step since then.
    QCOMPARE(entry->getDueAt(), spec.target);
    QCOMPARE(asked, QList<QDateTime>{spec.target});
    QCOMPARE(contentOf(path), ReportBytes);
    QCOMPARE(contentOf(kept), QByteArray("old"));
    // Hidden files are listed as well, so a temporary file left behind by the writing would show
    // up.
    QCOMPARE(QDir(folder->filePath(QStringLiteral("daily"))).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("2024-01-01 Ann Smith.xlsx")});
    QTRY_COMPARE(smtp->messages().size(), 1);
    const auto message = smtp->messages().first();
    QCOMPARE(message.recipients, QStringList{QStringLiteral("ann@example.com")});
    QVERIFY(message.data.contains("balance.xlsx"));
    // The 15 bytes make 20 characters of base64, short enough to stand on one line of the mail
    // unbroken.
    QVERIFY(message.data.contains(ReportBytes.toBase64()));

    // Once: the next sending is a day later, and nothing runs meanwhile.
    QCOMPARE(scheduleOf(ruleId)->getTargetDateTime(), spec.target.addDays(1));
    // One more step and some real time give a second run the chance to show itself, which it must
    // not.
    fixture->advance(StepMs);
    QTest::qWait(200);
    QCOMPARE(logs().size(), 1);
    QCOMPARE(asked.size(), 1);
}

void tst_BackendAutomatedReports::aFailedRunIsLoggedAndTriedAgain()
{
    RuleSpec spec;
    spec.emails = QStringLiteral("ann@example.com");
    spec.savePath = QStringLiteral("[DATE].xlsx");
    spec.reportId = addReport(QStringLiteral("Balance"));
    spec.target = fixture->now();
    // Hourly, so that the next attempt is an hour away and still on the same day.
    spec.unit = db::ScheduledTaskUnit::Hours;
    const int ruleId = storeRule(spec);
    int calls = 0;
    const auto running = scheduler([&calls](const AutomatedReportScheduler::Run&) {
        // Fails the first run only. The text of the exception is expected as the reason in the
        // log.
        if (++calls == 1)
            throw std::runtime_error("The report broke.");
        common::FileResult file;
        file.name_ = QStringLiteral("balance.xlsx");
        file.data_ = ReportBytes;
        return QList<common::FileResult>{file};
    });
    tickUntilLogged(1);
    QCOMPARE(int(logs().first()->getStatus()), int(db::AutomatedReportLogEntryStatus::Failed));
    QCOMPARE(logs().first()->getReason(), QStringLiteral("The report broke."));
    // A report that could not be made leaves neither a mail nor a file.
    QVERIFY(smtp->messages().isEmpty());
    QVERIFY(!QFileInfo::exists(folder->filePath(QStringLiteral("2024-01-01.xlsx"))));

    // Tried again at the next sending.
    QCOMPARE(scheduleOf(ruleId)->getTargetDateTime(), spec.target.addSecs(3600));
    // Goes to one step before the next sending. The distance is taken from the current time
    // because tickUntilLogged has already moved the clock by some steps.
    fixture->advance(fixture->now().msecsTo(spec.target.addSecs(3600)) - StepMs);
    QTest::qWait(100);
    // A failure is not repeated early: a minute before the next sending there is still one entry.
    QCOMPARE(logs().size(), 1);
    tickUntilLogged(2);
    QCOMPARE(int(logs().last()->getStatus()), int(db::AutomatedReportLogEntryStatus::Sent));
    // The second run is an hour later on the same day, so [DATE] gives the same name.
    QCOMPARE(contentOf(folder->filePath(QStringLiteral("2024-01-01.xlsx"))), ReportBytes);
    QTRY_COMPARE(smtp->messages().size(), 1);
}

// The same kinds of path that the dialog refuses, now met by the scheduler at run time.
void tst_BackendAutomatedReports::theSchedulerRefusesPathsLeadingOut_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("reason");
    QTest::newRow("dot dot") << "../[DATE].xlsx"
                             << "must not contain \"..\"";
    QTest::newRow("a link to a folder outside") << "out/[DATE].xlsx"
                                                << "leads outside";
    // Here %1 stands for the outside folder.
    QTest::newRow("absolute outside") << "%1/[DATE].xlsx"
                                      << "leads outside";
}

void tst_BackendAutomatedReports::theSchedulerRefusesPathsLeadingOut()
{
    QFETCH(QString, pattern);
    QFETCH(QString, reason);
    RuleSpec spec;
    spec.emails = QStringLiteral("ann@example.com");
    // storeRule skips the dialog's checks, so the path reaches the scheduler as it is.
    spec.savePath = QString(pattern).replace("%1", outside->path());
    spec.reportId = addReport(QStringLiteral("Balance"));
    spec.target = fixture->now();
    storeRule(spec);
    int calls = 0;
    const auto running = scheduler([&calls](const AutomatedReportScheduler::Run&) {
        ++calls;
        common::FileResult file;
        file.name_ = QStringLiteral("balance.xlsx");
        file.data_ = ReportBytes;
        return QList<common::FileResult>{file};
    });
    tickUntilLogged(1);
    QCOMPARE(int(logs().first()->getStatus()), int(db::AutomatedReportLogEntryStatus::Failed));
    QVERIFY2(logs().first()->getReason().contains(reason), qPrintable(logs().first()->getReason()));
    // The path is judged before the report is made, so the producer is not even called.
    QCOMPARE(calls, 0);
    QVERIFY(QDir(outside->path()).isEmpty());
    // "../" would put the file beside the folder, in its parent.
    QVERIFY(!QFileInfo::exists(QFileInfo(folder->path()).path() + QStringLiteral("/2024-01-01.xlsx")));
    // The rule also has an address, but a refused path stops the mail as well.
    QVERIFY(smtp->messages().isEmpty());
}

// The runtime's own scheduler, started with it, makes the files through the
// attendance service; what that answers is its own affair here.
void tst_BackendAutomatedReports::theRuntimeRunsDueReports()
{
    RuleSpec spec;
    spec.emails = QStringLiteral("ann@example.com");
    spec.reportId = addReport(QStringLiteral("Balance"));
    spec.target = fixture->now();
    const int ruleId = storeRule(spec);
    // init() stopped the runtime's scheduler. The restart brings one up again, which has to find
    // the rule already in the store.
    fixture->restart();
    tickUntilLogged(1);
    // The due time and the schedule are checked, and the status is left open, because this report
    // has no filter and its making is not the subject.
    QCOMPARE(logs().first()->getDueAt(), spec.target);
    QCOMPARE(scheduleOf(ruleId)->getTargetDateTime(), spec.target.addDays(1));
}

// The first sending is five hours back and hourly, so the hours -5, -4, -3, -2, -1 and 0 are due:
// six runs, or one when only the last counts.
void tst_BackendAutomatedReports::missedDatesRunAsTheRuleSays_data()
{
    QTest::addColumn<bool>("allMissed");
    QTest::addColumn<int>("runs");
    QTest::newRow("every missed hour") << true << 6;
    QTest::newRow("only the last") << false << 1;
}

void tst_BackendAutomatedReports::missedDatesRunAsTheRuleSays()
{
    QFETCH(bool, allMissed);
    QFETCH(int, runs);
    RuleSpec spec;
    spec.emails = QStringLiteral("ann@example.com");
    spec.reportId = addReport(QStringLiteral("Balance"));
    spec.target = fixture->now().addSecs(-5 * 3600);
    spec.unit = db::ScheduledTaskUnit::Hours;
    spec.allMissed = allMissed;
    const int ruleId = storeRule(spec);
    QList<QDateTime> asked;
    const auto running = scheduler([&asked](const AutomatedReportScheduler::Run& run) {
        asked << run.due;
        common::FileResult file;
        file.name_ = QStringLiteral("balance.xlsx");
        file.data_ = ReportBytes;
        return QList<common::FileResult>{file};
    });
    tickUntilLogged(runs);
    QCOMPARE(asked.size(), runs);
    // In both cases the last run is the one due at the start of the test, five hours after the
    // first target.
    QCOMPARE(asked.last(), spec.target.addSecs(5 * 3600));
    // One hour past the last due time, whether the hours between were run or skipped.
    QCOMPARE(scheduleOf(ruleId)->getTargetDateTime(), spec.target.addSecs(6 * 3600));

    // However far behind a schedule is, it runs a bounded number of times at once.
    db::ScheduledTask often;
    // A day behind at one sending a second makes 86400 seconds to catch up on. The list is cut to
    // MaxMissedRuns and begins with the oldest date.
    often.setBaseDateTime(fixture->now().addDays(-1));
    often.setTargetDateTime(fixture->now().addDays(-1));
    often.setFrequency(1);
    often.setUnit(db::ScheduledTaskUnit::Seconds);
    const auto dates = AutomatedReportScheduler::dueDates(often, fixture->now());
    QCOMPARE(dates.size(), AutomatedReportScheduler::MaxMissedRuns);
    QCOMPARE(dates.first(), fixture->now().addDays(-1));
}

// The columns read and change hold the refusal expected for each kind of call; an empty text means
// it is allowed.
void tst_BackendAutomatedReports::theLevelsOfTheReportsPage_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("read");
    QTest::addColumn<QString>("change");
    const QString denied = QString::fromLatin1(common::AccessDeniedException::AccessDenied);
    QTest::newRow("no privilege") << 0 << denied << denied;
    QTest::newRow("level 1 reads") << 1 << QString() << denied;
    QTest::newRow("level 2 changes") << 2 << QString() << QString();
}

// The facade's checks come from the service description; saved reports
// themselves need only reading, their rights are the backend's.
void tst_BackendAutomatedReports::theLevelsOfTheReportsPage()
{
    QFETCH(int, level);
    QFETCH(QString, read);
    QFETCH(QString, change);
    QMap<QString, int> levels;
    // For level 0 the map stays empty, so the operator has no privilege at all.
    if (level > 0)
        levels.insert(reportsKey(), level);
    const CallerContext clerk = fixture->loggedInOperator(QStringLiteral("clerk%1").arg(level), Password, levels);
    // An empty set is enough, because the authorizator is asked about the call and nothing is
    // saved.
    const auto changes = std::make_shared<DataSet>();
    const auto authorizator = fixture->authorizator<common::IAttendanceAPIServiceAuthorizator>();
    // Gives a thrown refusal as its message and a permitted call as an empty text. A plain false
    // becomes a text that matches no row.
    const auto check = [](const std::function<bool()>& call) {
        return BackendFixture::refusal([&] {
            if (!call())
                throw std::runtime_error("refused without a reason");
        });
    };
    const QList<db::SavedFilterFilterType> types{db::SavedFilterFilterType::BalanceReport};
    QCOMPARE(check([&] { return authorizator->getDataForAutomatedReportDialog(clerk, types); }), read);
    QCOMPARE(check([&] { return authorizator->validateSavePath(clerk, QStringLiteral("a.xlsx")); }), read);
    QCOMPARE(check([&] { return authorizator->loadSavedReports(clerk, types); }), read);
    QCOMPARE(check([&] { return authorizator->persistSavedReports(clerk, changes); }), read);
    QCOMPARE(check([&] { return authorizator->saveDataForAutomatedReportDialog(clerk, changes); }), change);

    CallerContext nobody;
    const QString required = QString::fromLatin1(common::AccessDeniedException::AuthenticationRequired);
    // Asks the service directly, past the authorizator: it must refuse a caller without a session
    // by itself.
    QCOMPARE(BackendFixture::refusal(
                 [&] { BackendFixture::result(attendance()->validateSavePath(QStringLiteral("a.xlsx"), nobody)); }),
             required);
}

// Compressed: one zip beside the path's name, mailed once, its entries the
// files' safe base names, each once.
void tst_BackendAutomatedReports::aPackageHoldsEveryFile()
{
    RuleSpec spec;
    spec.emails = QStringLiteral("ann@example.com");
    // The pattern ends in .xlsx; for a package the ending becomes .zip.
    spec.savePath = QStringLiteral("packs/[DATE].xlsx");
    spec.reportId = addReport(QStringLiteral("Balance"));
    spec.target = fixture->now();
    spec.package = true;
    storeRule(spec);
    const auto running = scheduler([](const AutomatedReportScheduler::Run&) {
        QList<common::FileResult> files;
        // The same name twice, and one with a path in front that must not reach the package.
        for (const char* name : {"balance.xlsx", "balance.xlsx", "../../evil.xlsx"}) {
            common::FileResult file;
            file.name_ = QString::fromLatin1(name);
            // The name is added to the bytes, so the contents of balance.xlsx and evil.xlsx
            // differ.
            file.data_ = ReportBytes + name;
            files << file;
        }
        return files;
    });
    tickUntilLogged(1);
    QCOMPARE(int(logs().first()->getStatus()), int(db::AutomatedReportLogEntryStatus::Sent));
    // Just the package is written; the single files do not lie beside it.
    QCOMPARE(QDir(folder->filePath(QStringLiteral("packs"))).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("2024-01-01.zip")});
    const QByteArray package = contentOf(folder->filePath(QStringLiteral("packs/2024-01-01.zip")));
    // The second balance.xlsx gets a number before its ending, and "../../evil.xlsx" keeps only
    // its last part.
    QCOMPARE(
        backend::ZipEntryChecker::check(package),
        (QStringList{QStringLiteral("balance.xlsx"), QStringLiteral("balance (2).xlsx"), QStringLiteral("evil.xlsx")}));
    QTRY_COMPARE(smtp->messages().size(), 1);
    // The attachment is named after the rule, while the file in the folder is named after the
    // path.
    QVERIFY(smtp->messages().first().data.contains("Daily balance.zip"));
    // Long base64 is broken into lines of at most 76 characters in a mail, so only the first 60
    // are compared.
    QVERIFY(smtp->messages().first().data.contains(package.toBase64().left(60)));
}

void tst_BackendAutomatedReports::deactivatedOperatorsGetNothing_data()
{
    QTest::addColumn<bool>("activeOwner"); // of the saved report
    QTest::addColumn<QStringList>("mailed"); // each recipient gets his own message
    QTest::addColumn<QString>("reason"); // of the failure; empty: sent

    QTest::newRow("a deactivated recipient is not mailed")
        << true << QStringList{"ann@example.com", "on@example.com"} << "";
    // Here not even the rule's own address is mailed, since there is no report to send.
    QTest::newRow("a deactivated owner's report does not run")
        << false << QStringList{} << "The owner of the saved report is no longer an active operator.";
}

void tst_BackendAutomatedReports::deactivatedOperatorsGetNothing()
{
    QFETCH(bool, activeOwner);
    QFETCH(QStringList, mailed);
    QFETCH(QString, reason);
    const QMap<QString, int> levels{{reportsKey(), 1}};
    // The fourth argument says whether the operator is active.
    const int on = fixture->addOperator(QStringLiteral("on"), Password, levels, true, QStringLiteral("on@example.com"));
    const int off =
        fixture->addOperator(QStringLiteral("off"), Password, levels, false, QStringLiteral("off@example.com"));
    RuleSpec spec;
    spec.emails = QStringLiteral("ann@example.com");
    spec.admins = {on, off};
    // Both operators receive the report in either row; what differs is which of them owns it.
    spec.reportId = addReport(QStringLiteral("Balance"), activeOwner ? on : off);
    spec.target = fixture->now();
    storeRule(spec);
    int calls = 0;
    const auto running = scheduler([&calls](const AutomatedReportScheduler::Run&) {
        ++calls;
        common::FileResult file;
        file.name_ = QStringLiteral("balance.xlsx");
        file.data_ = ReportBytes;
        return QList<common::FileResult>{file};
    });
    tickUntilLogged(1);
    const auto entry = logs().first();
    QCOMPARE(
        int(entry->getStatus()),
        int(reason.isEmpty() ? db::AutomatedReportLogEntryStatus::Sent : db::AutomatedReportLogEntryStatus::Failed));
    QCOMPARE(entry->getReason(), reason);
    // With a deactivated owner the producer is not called, so the report is not made and then
    // withheld.
    QCOMPARE(calls, reason.isEmpty() ? 1 : 0);
    QTRY_COMPARE(smtp->messages().size(), mailed.size());
    QStringList recipients;
    for (const auto& message : smtp->messages())
        recipients << message.recipients;
    // The order in which the messages arrive does not matter; the expected lists are in sorted
    // order.
    recipients.sort();
    QCOMPARE(recipients, mailed);
}

// The runtime's own scheduler makes the saved report with the access of its
// owner, restricted to Sales: the Plant user it names is left out.
void tst_BackendAutomatedReports::anOwnersReportHoldsOnlyTheUsersHeReads()
{
    // Level 1 on the page by itself does not let him read a user; that comes from the department
    // link below.
    const int owner = fixture->addOperator(QStringLiteral("reporter"), Password, {{reportsKey(), 1}});
    const QDate today = fixture->now().toLocalTime().date();
    // Collects entities and links under temporary ids until persist() stores them.
    fixtures::StoreChanges staff(store());
    QList<std::shared_ptr<db::User>> made;
    for (const char* name : {"Ann", "Bob"}) {
        auto department = staff.create<db::Department>();
        department->setName(QString::fromLatin1(name) + QStringLiteral("'s department"));
        auto user = staff.create<db::User>();
        user->setDisplayName(QString::fromLatin1(name));
        staff.link(std::make_shared<db::DepartmentUserRelation>(), user->getId(), department->getId());
        // An hour worked makes a row of the balance report.
        auto correction = staff.create<db::WorktimeCorrection>();
        correction->setDate(today);
        correction->setKind(db::WorktimeCorrectionKind::Worktime);
        // Both users get a row's worth of work, so Bob is not left out for having nothing to show.
        correction->setValue(60);
        staff.link(std::make_shared<db::UserWorktimeCorrectionsRelation>(), user->getId(), correction->getId());
        // Done on the first pass only: the owner may read Ann's department and has no link to
        // Bob's.
        if (made.isEmpty()) {
            auto administers = std::make_shared<db::DepartmentAdministratorsRelation>();
            administers->setAccessLevel(db::DepartmentAdministratorsRelationAccessLevel::Read);
            staff.link(administers, owner, department->getId());
        }
        made << user;
    }
    // The stored ids used in the report's parameters are available from here on.
    staff.persist();

    common::WorktimeReportParams params;
    params.reportType_ = common::ReportTypes::BalanceReport;
    // The report asks for both users, so it is the owner's access and not the filter that drops
    // Bob.
    params.userIds_ = {staff.stored(made.first()), staff.stored(made.last())};
    params.startDate_ = params.endDate_ = today;
    std::optional<db::SavedFilterFilter> filter;
    // Puts the parameters into the form in which a saved report keeps them.
    params.toFilter(filter);
    RuleSpec spec;
    spec.emails = QStringLiteral("ann@example.com");
    spec.savePath = QStringLiteral("[DATE].xlsx");
    spec.reportId = addReport(QStringLiteral("Balance"), owner, filter);
    spec.target = fixture->now();
    storeRule(spec);
    // The restart brings back the runtime's own scheduler, which makes a real report in place of
    // fixed bytes.
    fixture->restart();
    // Points the restarted runtime at the loopback server before the clock moves.
    BackendFixture::run(fixture->runtime().get<common::IEmailService>()->setSMTPConnection(smtp->connection()));
    tickUntilLogged(1);
    // Checked before the status, so that a failed run shows its reason in the test's output.
    QCOMPARE(logs().first()->getReason(), QString());
    QCOMPARE(int(logs().first()->getStatus()), int(db::AutomatedReportLogEntryStatus::Sent));
    QStringList names;
    for (const auto& sheet :
         backend::XlsxDocument::fromBytes(contentOf(folder->filePath(QStringLiteral("2024-01-01.xlsx")))).sheets) {
        // Collects the second column of all rows in all sheets: the heading "User", then one name
        // per row. An extra row of any kind would lengthen the list and fail the comparison.
        for (const auto& cells : sheet.rows)
            names << cells.value(1).value.toString();
    }
    QCOMPARE(names, (QStringList{QStringLiteral("User"), QStringLiteral("Ann")}));
}

// A file already at the path stays; the new one takes the next free name.
void tst_BackendAutomatedReports::aRuleKeepingFilesWritesBesideThem()
{
    RuleSpec spec;
    spec.emails = QStringLiteral("ann@example.com");
    spec.savePath = QStringLiteral("[DATE].xlsx");
    spec.reportId = addReport(QStringLiteral("Balance"));
    spec.target = fixture->now();
    // The one setting that differs from the default, under which the old file would be replaced.
    spec.overwrite = false;
    storeRule(spec);
    QFile old(folder->filePath(QStringLiteral("2024-01-01.xlsx")));
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
    old.close();
    const auto running = scheduler([](const AutomatedReportScheduler::Run&) {
        common::FileResult file;
        file.name_ = QStringLiteral("balance.xlsx");
        file.data_ = ReportBytes;
        return QList<common::FileResult>{file};
    });
    tickUntilLogged(1);
    QCOMPARE(int(logs().first()->getStatus()), int(db::AutomatedReportLogEntryStatus::Sent));
    // The path itself still holds the old bytes.
    QCOMPARE(contentOf(old.fileName()), QByteArray("old"));
    // The number goes before the ending, so the file keeps its type.
    QCOMPARE(contentOf(folder->filePath(QStringLiteral("2024-01-01 (1).xlsx"))), ReportBytes);
}

// Beside a rule that runs, a disabled one due at the same time neither runs
// nor moves its schedule on.
void tst_BackendAutomatedReports::aDisabledRuleDoesNotRun()
{
    RuleSpec spec;
    spec.emails = QStringLiteral("ann@example.com");
    spec.reportId = addReport(QStringLiteral("Balance"));
    spec.target = fixture->now();
    spec.name = QStringLiteral("Disabled");
    spec.disabled = true;
    // The spec is copied into the store at this point, so it can be changed and used again for the
    // second rule.
    const int disabled = storeRule(spec);
    spec.name = QStringLiteral("Enabled");
    spec.disabled = false;
    storeRule(spec);
    QStringList asked;
    const auto running = scheduler([&asked](const AutomatedReportScheduler::Run& run) {
        // Notes which rule ran, since both use the same saved report.
        asked << run.rule->getName();
        common::FileResult file;
        file.name_ = QStringLiteral("balance.xlsx");
        file.data_ = ReportBytes;
        return QList<common::FileResult>{file};
    });
    tickUntilLogged(1);
    // The enabled rule has run by now; another step and some real time let the disabled one show
    // itself if it would run.
    fixture->advance(StepMs);
    QTest::qWait(200);
    QCOMPARE(asked, QStringList{QStringLiteral("Enabled")});
    QCOMPARE(logs().size(), 1);
    // Still at its first time, whereas a run would have moved it on by a day.
    QCOMPARE(scheduleOf(disabled)->getTargetDateTime(), spec.target);
}

void tst_BackendAutomatedReports::aRuleRunOnceIsNotRunAgain()
{
    RuleSpec spec;
    spec.emails = QStringLiteral("ann@example.com");
    spec.reportId = addReport(QStringLiteral("Balance"));
    spec.target = fixture->now();
    // Hourly, so a repeated rule would fall due again within the two hours that the clock is moved
    // below.
    spec.unit = db::ScheduledTaskUnit::Hours;
    spec.once = true;
    const int ruleId = storeRule(spec);
    int calls = 0;
    const auto running = scheduler([&calls](const AutomatedReportScheduler::Run&) {
        ++calls;
        common::FileResult file;
        file.name_ = QStringLiteral("balance.xlsx");
        file.data_ = ReportBytes;
        return QList<common::FileResult>{file};
    });
    tickUntilLogged(1);
    // An invalid date means that there is no next sending.
    QVERIFY(!scheduleOf(ruleId)->getTargetDateTime().isValid());
    // One jump of two hours, past the times at which an hourly rule would have run again.
    fixture->advance(2 * 3600 * 1000);
    QTest::qWait(200);
    QCOMPARE(calls, 1);
    QCOMPARE(logs().size(), 1);
}

// Of two rules, the one due first runs at its time, not with the later one.
void tst_BackendAutomatedReports::theEarliestSendingWakesTheScheduler()
{
    RuleSpec spec;
    spec.emails = QStringLiteral("ann@example.com");
    spec.reportId = addReport(QStringLiteral("Balance"));
    // Stored before the other rule, so taking the rules in their stored order would pick the wrong
    // one.
    spec.name = QStringLiteral("Later");
    spec.target = fixture->now().addSecs(2 * 3600);
    storeRule(spec);
    spec.name = QStringLiteral("Sooner");
    spec.target = fixture->now().addSecs(3600);
    storeRule(spec);
    const auto running = scheduler([](const AutomatedReportScheduler::Run&) {
        common::FileResult file;
        file.name_ = QStringLiteral("balance.xlsx");
        file.data_ = ReportBytes;
        return QList<common::FileResult>{file};
    });
    // The first sending is 60 steps away; at 50 ms or a little more for each, that fits into the
    // 20 seconds of the loop.
    tickUntilLogged(1);
    const auto entry = logs().first();
    // The subject starts with the rule's name, which tells the two apart.
    QVERIFY2(entry->getSubject().startsWith(QLatin1String("Sooner")), qPrintable(entry->getSubject()));
    // spec.target is now the time of "Sooner", so an hour later is when "Later" falls due. The run
    // must have come before that.
    QVERIFY2(entry->getRanAt() < spec.target.addSecs(3600), qPrintable(entry->getRanAt().toString(Qt::ISODate)));
}

QTEST_GUILESS_MAIN(tst_BackendAutomatedReports)
#include "tst_BackendAutomatedReports.moc"
