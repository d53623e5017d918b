/*
 * Turns stored report rules into timed runs. arm finds the earliest target date and sets a wake-up
 * on the clock; the wake-up starts a task that calls runDue and then arm again, which closes the
 * circle. runDue claims the dates of each due rule and passes them on one by one to be made,
 * saved, mailed and logged. Tasks and callbacks hold the scheduler only weakly, so it has to be
 * owned by a shared_ptr. _generation voids older wake-ups, _running admits one pass at a time, and
 * _stopped ends waits and further runs.
 */
#include "sarvik/backend/attendance/AutomatedReportScheduler.h"

#include "sarvik/backend/attendance/private/AutomatedReportStore.h"
#include "sarvik/backend/BackendLogging.h"
#include "sarvik/backend/CoreTasks.h"
#include "sarvik/backend/attendance/private/ReportPackage.h"
#include "sarvik/backend/attendance/private/SavePathResolver.h"
#include "sarvik/backend/devices/SimClock.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/sql/Transaction.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/DateTimeHelper.h"
#include "sarvik/common/IDSignalProxy.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/AutomatedReportLogEntry.h"
#include "sarvik/db/AutomatedReportLogEntryRuleRelation.h"
#include "sarvik/db/AutomatedReportRule.h"
#include "sarvik/db/SavedFilter.h"
#include "sarvik/db/ScheduledTask.h"

#include "qorb/common/AsyncTask.h"
#include "qorb/common/WorkerBlockScope.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <stdexcept>

namespace sarvik::backend {

using common::APIException;
using db::AutomatedReportLogEntryStatus;
using db::EntityType;

namespace {

// Another name beside the path when a file of this run already took it, or
// when the rule keeps the files that are there.
QString freeFileName(const QString& path, const QSet<QString>& written, bool overwrite)
{
    // isSymLink is asked as well because exists follows a link and says no when its target is
    // gone, yet such a link still occupies the name.
    const auto taken = [&](const QString& candidate) {
        const QFileInfo info(candidate);
        return written.contains(candidate) || (!overwrite && (info.exists() || info.isSymLink()));
    };
    if (!taken(path))
        return path;
    // Only the last suffix is split off: report.pdf becomes report (1).pdf, and data.tar.gz
    // becomes data.tar (1).gz. A name without a suffix gets no trailing dot.
    const QFileInfo info(path);
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    for (int n = 1;; ++n) {
        const QString candidate =
            info.dir().filePath(QStringLiteral("%1 (%2)%3").arg(info.completeBaseName()).arg(n).arg(suffix));
        if (!taken(candidate))
            return candidate;
    }
}

QString failureReason(const std::exception& error)
{
    // The info text of an APIException wins unless it is empty. Otherwise what() is read as UTF-8,
    // the encoding toStdString gave the messages thrown in this class.
    if (const auto* api = dynamic_cast<const APIException*>(&error); api && !api->getInfo().isEmpty())
        return api->getInfo();
    return QString::fromUtf8(error.what());
}

QString runSubject(const db::AutomatedReportRule& rule, const QDateTime& due)
{
    // Both values go into one arg call, so a rule name that itself contains %2 is not filled in
    // again with the date.
    return QCoreApplication::translate("AutomatedReportScheduler", "%1 (%2)")
        .arg(rule.getName(), due.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")));
}

// dueDates and claim both step through this, so the dates that are run and the new target lie on
// the same schedule.
QDateTime nextRunAfter(const db::ScheduledTask& task, const QDateTime& moment)
{
    return common::DateTimeHelper::getNextScheduledDateTime(moment, task.getBaseDateTime(), task.getFrequency(),
                                                            int(task.getUnit()), task.getLastDayOfMonth(),
                                                            task.getWeekdays(), nullptr);
}

} // namespace

AutomatedReportScheduler::AutomatedReportScheduler(std::shared_ptr<StoreEntityService> store,
                                                   std::shared_ptr<SimClock> clock,
                                                   std::shared_ptr<qorb::common::AsyncTaskService> tasks,
                                                   FolderLookup folder, ReportProducer producer, MailDelivery mail)
    : _store(std::move(store)), _clock(std::move(clock)), _tasks(std::move(tasks)), _folder(std::move(folder)),
      _producer(std::move(producer)), _mail(std::move(mail))
{
}

AutomatedReportScheduler::~AutomatedReportScheduler()
{
    _connectionChosen.disconnect();
}

// Stored without a lock although the tasks read it later, hence the need to call it before start.
void AutomatedReportScheduler::setRunStarter(RunStarter starter)
{
    _starter = std::move(starter);
}

void AutomatedReportScheduler::start()
{
    const std::weak_ptr<AutomatedReportScheduler> weak = weak_from_this();
    // Handed to the store's signals, which may fire on whatever thread stores an entity. It
    // therefore only queues a task, and the weak pointer keeps the subscriptions from prolonging
    // the scheduler's life.
    const auto rearm = [weak] {
        if (const auto alive = weak.lock())
            alive->armLater();
    };
    // The context object of the connections below: when it is destroyed with the scheduler, Qt
    // drops them.
    _watcher = std::make_unique<QObject>();
    for (const auto& proxies :
         {_store->getAllPersistedSignals(), _store->getAllUpdatedSignals(), _store->getAllRemovedSignals()}) {
        // Both types matter: the rule says whether it is enabled, the schedule holds the target
        // date.
        for (const EntityType type : {EntityType::AutomatedReportRule, EntityType::ScheduledTask}) {
            if (const auto proxy = proxies.value(type))
                QObject::connect(proxy.get(), &common::IDSignalProxy::directSignal, _watcher.get(), rearm,
                                 Qt::DirectConnection);
        }
    }
    // Subscribed before the check below, so that a connection chosen in between is not missed. If
    // both lead to arm, the later generation replaces the earlier one.
    _connectionChosen = _store->onConnectionChosen(rearm);
    if (_store->isConnectionSet())
        armLater();
}

void AutomatedReportScheduler::stop()
{
    {
        // The flag is atomic, yet it is set under the mutex: otherwise a waiter that has just
        // tested it but does not sleep yet would miss the notification and wait on.
        const std::lock_guard<std::mutex> lock(_awaited->mutex);
        _stopped = true;
    }
    _awaited->changed.notify_all();
}

void AutomatedReportScheduler::armLater()
{
    makeCoreTask(*_tasks, [weak = weak_from_this()] {
        if (const auto alive = weak.lock())
            alive->arm();
    })->runUnmanaged();
}

void AutomatedReportScheduler::arm()
{
    if (_stopped || !_store->isConnectionSet())
        return;
    // The minimum over the enabled rules with a valid target. With targets at 10:00, 08:00
    // (disabled) and 09:00 the wake-up is set for 09:00.
    QDateTime next;
    for (const auto& entity : _store->getAll(EntityType::AutomatedReportRule, common::EntityQueryMethod::Current)) {
        const auto rule = std::static_pointer_cast<db::AutomatedReportRule>(entity);
        const auto task = rule->getScheduledTask();
        const QDateTime target = task ? task->getTargetDateTime() : QDateTime();
        if (!rule->getIsDisabled() && target.isValid() && (!next.isValid() || target < next))
            next = target;
    }
    // Raised before the check for a date, so that the previous wake-up is void even when no rule
    // is left to wait for.
    const quint64 generation = ++_generation;
    if (!next.isValid())
        return;
    // A target already past gives a negative distance, raised to 0 so that overdue runs start at
    // once. Earlier wake-ups are not cancelled; they fire, find another generation and do nothing.
    _clock->schedule(std::max<qint64>(0, _clock->now().msecsTo(next)), [weak = weak_from_this(), generation] {
        const auto alive = weak.lock();
        if (!alive || alive->_stopped || generation != alive->_generation)
            return;
        makeCoreTask(*alive->_tasks, [weak] {
            if (const auto running = weak.lock()) {
                // In this order: runDue moves the targets past now, and arm then reads the new
                // ones. The other way round, arm would find the same overdue date and wake at
                // once.
                running->runDue();
                running->arm();
            }
        })->runUnmanaged();
    });
}

QList<QDateTime> AutomatedReportScheduler::dueDates(const db::ScheduledTask& task, const QDateTime& now)
{
    QList<QDateTime> dates;
    if (task.getUnit() == db::ScheduledTaskUnit::Disabled)
        return dates;
    // Oldest first, starting with the target itself. For a daily schedule with its target on
    // Monday 08:00, a call on Wednesday 09:00 gives Monday, Tuesday and Wednesday at 08:00. An
    // invalid next date ends the loop, and the size limit bounds it in any case.
    for (QDateTime at = task.getTargetDateTime(); at.isValid() && at <= now && dates.size() < MaxMissedRuns;
         at = nextRunAfter(task, at))
        dates << at;
    return dates;
}

void AutomatedReportScheduler::runDue()
{
    // exchange tells whether a pass was already under way. That pass clears the flag when it ends,
    // so it must not be cleared on this early return.
    if (_running.exchange(true))
        return;
    try {
        if (_store->isConnectionSet()) {
            // Read once, so that all rules of the pass are measured against the same moment. Dates
            // that fall due while it runs are left to the next wake-up.
            const QDateTime now = _clock->now();
            for (const auto& entity :
                 _store->getAll(EntityType::AutomatedReportRule, common::EntityQueryMethod::Current)) {
                const auto rule = std::static_pointer_cast<db::AutomatedReportRule>(entity);
                const auto task = rule->getScheduledTask();
                // A first sieve without a lock; claim repeats the test on the target under the
                // lock, where it decides.
                if (rule->getIsDisabled() || !task || !task->getTargetDateTime().isValid()
                    || task->getTargetDateTime() > now)
                    continue;
                for (const QDateTime& due : claim(task->getId(), now)) {
                    // Tested for each date, since the stop may come while an earlier one is
                    // running.
                    if (!_stopped)
                        runAnnounced(*rule, due);
                }
            }
        }
    } catch (const std::exception& error) {
        // An exception that gets here ends the pass for the remaining rules too. It is caught so
        // that _running is cleared below; otherwise no later pass could start.
        qCWarning(lcVexaBackend) << "The automated reports were not run:" << error.what();
    }
    _running = false;
}

QList<QDateTime> AutomatedReportScheduler::claim(int taskId, const QDateTime& now)
{
    Transaction transaction(_store->transactions());
    _store->keepLockedInTransaction(QStringLiteral("automated-reports:run"));
    // Read again after the lock is taken: if another workstation claimed first, the target now
    // lies past now and there is nothing left to claim.
    const auto task = std::static_pointer_cast<db::ScheduledTask>(
        _store->getById(EntityType::ScheduledTask, taskId, common::EntityQueryMethod::Current));
    if (!task || !task->getTargetDateTime().isValid() || task->getTargetDateTime() > now)
        return {};
    // Taken before the target is changed, because dueDates starts from it.
    const QList<QDateTime> dates = dueDates(*task, now);
    const bool once = task->getRunType() == db::ScheduledTaskRunType::Once;
    // A one-time schedule gets an invalid target, which arm and runDue pass over. Otherwise one
    // step leaves all missed dates behind: daily at 08:00, claimed on Wednesday 09:00, the target
    // becomes Thursday 08:00.
    task->setTargetDateTime(once ? QDateTime() : nextRunAfter(*task, now));
    auto set = std::make_shared<common::DataSet>();
    set->addEntities({task}, common::DataSet::updatedTag + db::ScheduledTask::typeName);
    _store->persistDataSet(set);
    transaction.commit();
    if (dates.isEmpty() || task->getExecuteAllMissedTimes())
        return dates;
    // Without the wish to make up for all missed times only the latest claimed date runs: of
    // Monday, Tuesday and Wednesday, just Wednesday.
    return {dates.last()};
}

void AutomatedReportScheduler::runAnnounced(const db::AutomatedReportRule& rule, const QDateTime& due)
{
    const int ruleId = rule.getId();
    if (!_starter) {
        runOnce(ruleId, due);
        return;
    }
    // Carries the id and not the rule, so that runOnce reads the rule as it is stored when the run
    // begins.
    const auto work = makeCoreTask(*_tasks, [weak = weak_from_this(), ruleId, due] {
        if (const auto alive = weak.lock())
            alive->runOnce(ruleId, due);
    });
    try {
        _starter(common::AutomatedReportTask{runSubject(rule, due), rule.getName()}, work);
    } catch (const std::exception& error) {
        // Nothing was started, so no end would ever be announced; returning here avoids waiting
        // for it. Such a run leaves this warning but no log entry.
        qCWarning(lcVexaBackend) << "The automated report" << rule.getName() << "was not run:" << error.what();
        return;
    }
    // Attached after the starter's own end handler, so that the run's end is
    // announced before the next run starts.
    const auto awaited = _awaited;
    // Shared with the handler, as is awaited: after a stop this method returns before the run has
    // ended, and the handler may then fire when this frame, or even the scheduler, is gone.
    const auto ended = std::make_shared<bool>(false);
    work->onEnded(
        [awaited, ended](std::shared_ptr<qorb::common::AsyncTask>, bool) {
            {
                // Set under the mutex the wait tests it with, so that the notification cannot fall
                // between test and sleep.
                const std::lock_guard<std::mutex> lock(awaited->mutex);
                *ended = true;
            }
            awaited->changed.notify_all();
        },
        false);
    // Covers the wait below, in which this thread, usually a task's own, sleeps until another task
    // has ended.
    qorb::common::WorkerBlockScope blocking;
    std::unique_lock<std::mutex> lock(awaited->mutex);
    // The end does not wait for a run: it ends as the task bodies do.
    awaited->changed.wait(lock, [this, &ended] { return *ended || _stopped; });
}

void AutomatedReportScheduler::runOnce(int ruleId, const QDateTime& due)
{
    const auto rule = std::static_pointer_cast<db::AutomatedReportRule>(
        _store->getById(EntityType::AutomatedReportRule, ruleId, common::EntityQueryMethod::Current));
    // The rule may have been removed since its date was claimed; then there is no rule to link a
    // log entry to.
    if (!rule)
        return;
    Outcome outcome;
    // Set before the try, so that the entry of a failed run carries its subject too.
    outcome.subject = runSubject(*rule, due);
    try {
        // value(0) gives a null report when the rule has none, which deliver refuses. The owner
        // stays null here and is filled in there.
        deliver({rule, rule->getSavedFilters().value(0), nullptr, due}, outcome);
    } catch (const std::exception& error) {
        outcome.status = AutomatedReportLogEntryStatus::Failed;
        outcome.reason = failureReason(error);
    }
    log(ruleId, due, outcome);
}

void AutomatedReportScheduler::deliver(Run run, Outcome& outcome)
{
    if (!run.report)
        throw std::runtime_error(tr("The automated report has no saved report.").toStdString());
    run.owner = run.report->getAdmin();
    if (!run.owner || !run.owner->getIsActive())
        throw std::runtime_error(tr("The owner of the saved report is no longer an active operator.").toStdString());
    const QString pattern = run.rule->getSavePath();
    // A trial with today's date and empty names, done only for its refusal: a bad path fails the
    // run before the report is made. save resolves the path again with each file's own values.
    if (!pattern.isEmpty()) {
        const QDate today = _clock->now().toLocalTime().date();
        const auto checked = SavePathResolver::resolve(_folder(), pattern, {today, today, QString(), QString()});
        if (!checked.refusal.isEmpty())
            throw std::runtime_error(checked.refusal.toStdString());
    }
    QList<common::FileResult> files;
    try {
        files = _producer(run);
    } catch (const APIException& error) {
        // Only this code counts as an empty result, handled like an empty list below. Others go on
        // to runOnce and fail the run.
        if (error.getCode() != APIException::NothingToExport)
            throw;
    }
    if (files.isEmpty()) {
        outcome.status = AutomatedReportLogEntryStatus::Skipped;
        outcome.reason = tr("There was nothing to report.");
        return;
    }
    // Packed before saving and mailing, so that both handle the same single file.
    if (run.rule->getSaveSinglePackage())
        files = {ReportPackage::of(run.rule->getName(), files)};
    // Saved first: if writing fails, nothing is mailed, while a failed mail leaves the written
    // files in place. An empty pattern means the report is only mailed.
    if (!pattern.isEmpty())
        save(*run.rule, files, run.due);
    mail(run, files, outcome.subject);
}

void AutomatedReportScheduler::save(const db::AutomatedReportRule& rule, const QList<common::FileResult>& files,
                                    const QDateTime& due) const
{
    // Read once, so that all files of a run land under the same folder even if the setting changes
    // meanwhile.
    const QString folder = _folder();
    // Paths taken by this run. If two files resolve to july.pdf, the second becomes july (1).pdf
    // even when the rule overwrites, as it would otherwise replace the first.
    QSet<QString> written;
    for (const common::FileResult& file : files) {
        const QString base = QFileInfo(file.name_).completeBaseName();
        // A file without a userName in its metadata uses its own base name instead, for example
        // july for july.pdf.
        const SavePathResolver::Values values{due.toLocalTime().date(), _clock->now().toLocalTime().date(),
                                              file.metaData_.value(QStringLiteral("userName"), base).toString(), base};
        const auto resolved = SavePathResolver::prepare(folder, rule.getSavePath(), values);
        if (!resolved.refusal.isEmpty())
            throw std::runtime_error(resolved.refusal.toStdString());
        const QString path =
            freeFileName(rule.getSaveSinglePackage() ? ReportPackage::pathOf(resolved.path) : resolved.path, written,
                         rule.getOverwriteIfExists());
        // Ends the run at the first failure; files written before it stay.
        if (!file.saveFileResult(path))
            throw std::runtime_error(tr("The report could not be written to %1.").arg(path).toStdString());
        written << path;
    }
}

void AutomatedReportScheduler::mail(const Run& run, const QList<common::FileResult>& files,
                                    const QString& subject) const
{
    QList<common::EmailAddress> recipients;
    for (const auto& admin : run.rule->getAdministrators()) {
        // Inactive operators and those with a blank address are passed over. An empty recipient
        // list is no failure, so a rule may just save its files.
        if (admin->getIsActive() && !admin->getEmail().trimmed().isEmpty())
            recipients << common::EmailAddress{admin->getEmail().trimmed(), admin->getFullName()};
    }
    for (const QString& address : AutomatedReportStore::customAddresses(*run.rule))
        recipients << common::EmailAddress{address, QString()};
    QStringList failures;
    for (const auto& to : recipients) {
        // One message for each recipient and file: three recipients and two files make six
        // messages.
        for (const common::FileResult& file : files) {
            const QString name = QFileInfo(file.name_).fileName();
            const common::EmailMessage message{
                subject,
                tr("The automated report \"%1\" is attached: %2").arg(run.rule->getName(), name),
                {name},
                file.data_};
            try {
                _mail(to, message);
            } catch (const std::exception& error) {
                // Collected and not thrown at once, so that one bad address does not keep the
                // report from the others.
                failures << QStringLiteral("%1: %2").arg(to.address_, failureReason(error));
            }
        }
    }
    // Thrown only after all messages were tried. The run then counts as failed, with the reasons
    // joined, even if some recipients were reached.
    if (!failures.isEmpty())
        throw std::runtime_error(
            tr("The report was not mailed to %1").arg(failures.join(QStringLiteral("; "))).toStdString());
}

void AutomatedReportScheduler::log(int ruleId, const QDateTime& due, const Outcome& outcome) const
{
    // A failure to store the entry stays in here: the report may already be out, and the exception
    // must not end the pass over the other rules.
    try {
        auto entry =
            std::static_pointer_cast<db::AutomatedReportLogEntry>(_store->create(EntityType::AutomatedReportLogEntry));
        entry->setStatus(outcome.status);
        entry->setSubject(outcome.subject);
        entry->setDueAt(due);
        entry->setRanAt(_clock->now());
        entry->setReason(outcome.reason);
        auto set = std::make_shared<common::DataSet>();
        set->addEntities({entry}, common::DataSet::createdTag + db::AutomatedReportLogEntry::typeName);
        // The link uses the entry's id before anything is persisted, and both go into one data
        // set.
        set->addRelations({common::RelationWithKeys(std::make_shared<db::AutomatedReportLogEntryRuleRelation>(),
                                                    entry->getId(), ruleId)},
                          common::DataSet::createdTag);
        _store->persistDataSet(set);
    } catch (const std::exception& error) {
        qCWarning(lcVexaBackend) << "An automated report run was not logged:" << error.what();
    }
    // Outside the try, so that the reason of a failed run reaches the program's log even when its
    // entry could not be stored.
    if (outcome.status == AutomatedReportLogEntryStatus::Failed)
        qCWarning(lcVexaBackend).noquote() << "The automated report" << ruleId << "failed:" << outcome.reason;
}

} // namespace sarvik::backend
