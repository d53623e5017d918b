#pragma once

#include "sarvik/common/dto/AutomatedReportTask.h"
#include "sarvik/common/dto/EmailAddress.h"
#include "sarvik/common/dto/EmailMessage.h"
#include "sarvik/common/dto/FileResult.h"
#include "sarvik/db/AutomatedReportLogEntryStatus.h"

#include "qorb/common/DelegateConnection.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QList>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace qorb::common {
class AsyncTask;
class AsyncTaskService;
} // namespace qorb::common

namespace sarvik::db {
class Administrator;
class AutomatedReportRule;
class SavedFilter;
class ScheduledTask;
} // namespace sarvik::db

namespace sarvik::backend {

class SimClock;
class StoreEntityService;

// Runs the automated reports that fall due on the backend's clock: it wakes
// at the earliest next sending of the enabled rules (read again whenever a
// rule or schedule is stored, here or by another workstation), claims a
// rule's due dates by moving its schedule on (in a transaction, so that of
// several workstations on one database one runs them), has the report made as the saved report's owner, writes the
// files (compressed into one package when the rule asks) inside the automated report folder (temporary file, then
// rename), mails them to the rule's operators and other
// addresses, and logs each run. A failed run is logged with its reason; the schedule has already moved on, so the rule
// is tried again at its next date.
class AutomatedReportScheduler : public std::enable_shared_from_this<AutomatedReportScheduler>
{
    Q_DECLARE_TR_FUNCTIONS(AutomatedReportScheduler)

public:
    // Missed dates run at most this many times at once.
    static constexpr int MaxMissedRuns = 1000;

    struct Run
    {
        std::shared_ptr<db::AutomatedReportRule> rule;
        std::shared_ptr<db::SavedFilter> report;
        std::shared_ptr<db::Administrator> owner; // the report is made with his access
        QDateTime due;
    };
    // The report's files; APIException(NothingToExport) when there is nothing.
    using ReportProducer = std::function<QList<common::FileResult>(const Run&)>;
    // Sends at once; throws when the message cannot go out.
    using MailDelivery = std::function<void(const common::EmailAddress&, const common::EmailMessage&)>;
    // The automated report folder, as the settings hold it now.
    using FolderLookup = std::function<QString()>;
    // Starts a run's task under the run's name and description, or throws
    // and starts nothing; the backend's background-task service announces
    // the run while it goes.
    using RunStarter =
        std::function<void(const common::AutomatedReportTask&, std::shared_ptr<qorb::common::AsyncTask>)>;

    AutomatedReportScheduler(std::shared_ptr<StoreEntityService> store, std::shared_ptr<SimClock> clock,
                             std::shared_ptr<qorb::common::AsyncTaskService> tasks, FolderLookup folder,
                             ReportProducer producer, MailDelivery mail);
    ~AutomatedReportScheduler();
    AutomatedReportScheduler(const AutomatedReportScheduler&) = delete;
    AutomatedReportScheduler& operator=(const AutomatedReportScheduler&) = delete;

    // Before start: each run goes through the starter, one after the other.
    // Without one a run is not announced.
    void setRunStarter(RunStarter starter);
    // Follows the stored rules from now on; the runs are tasks.
    void start();
    // No more runs from now on; a run under way ends, not waited for here
    // (the program's end, which waits for the task bodies within its bound).
    void stop();
    // Runs what is due now, on the calling thread; a call while another runs returns at once.
    void runDue();
    // The dates from the schedule's next sending up to now, at most MaxMissedRuns.
    static QList<QDateTime> dueDates(const db::ScheduledTask& task, const QDateTime& now);

private:
    struct Outcome
    {
        db::AutomatedReportLogEntryStatus status = db::AutomatedReportLogEntryStatus::Sent;
        QString subject;
        QString reason;
    };

    // In a task: reads when the next sending is and wakes then.
    void armLater();
    void arm();
    // The dates to run now; the schedule moves past now.
    QList<QDateTime> claim(int taskId, const QDateTime& now);
    // Through the starter when there is one; returns when the run has ended.
    void runAnnounced(const db::AutomatedReportRule& rule, const QDateTime& due);
    void runOnce(int ruleId, const QDateTime& due);
    // Fills the outcome's status and reason unless it throws.
    void deliver(Run run, Outcome& outcome);
    void save(const db::AutomatedReportRule& rule, const QList<common::FileResult>& files, const QDateTime& due) const;
    void mail(const Run& run, const QList<common::FileResult>& files, const QString& subject) const;
    void log(int ruleId, const QDateTime& due, const Outcome& outcome) const;

    std::shared_ptr<StoreEntityService> _store;
    std::shared_ptr<SimClock> _clock;
    std::shared_ptr<qorb::common::AsyncTaskService> _tasks;
    FolderLookup _folder;
    ReportProducer _producer;
    MailDelivery _mail;
    RunStarter _starter;
    std::atomic<bool> _running{false};
    std::atomic<bool> _stopped{false};
    // What a run's wait for its end listens to, with the stop.
    struct Awaited
    {
        std::mutex mutex;
        std::condition_variable changed;
    };
    const std::shared_ptr<Awaited> _awaited = std::make_shared<Awaited>();
    std::atomic<quint64> _generation{0}; // only the latest wake-up runs
    qorb::common::DelegateConnection _connectionChosen;
    std::unique_ptr<QObject> _watcher; // receives the store's signals
};

} // namespace sarvik::backend
