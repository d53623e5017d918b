#pragma once

#include "sarvik/backend/settings/private/ResetUploadMarks.h"
#include "sarvik/backend/upload/UploadQueue.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QUuid>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace sarvik::backend {

class DeviceWriter;
class StoreEntityService;

// A controller a reset wiped holds nothing until it is uploaded again. From
// the reset until an upload begun after its initialisation has reached it,
// its upload is due: marked in the store with the operator who reset it, so
// that a program started again on the database makes it too. It is asked
// for once the controller is initialised again, on the device writer; an
// upload of the controller that waits already counts. While the store
// refuses what it needs written, it is asked again every
// DeviceWriter::RetryMs, as the writer tries its waiting states. Only once
// the controller holds its configuration is the initialisation's end stored
// (Hooks::received), the mark dropped with it, and the reset told ended
// (Hooks::ended); a controller that refuses the upload ends the reset
// failed. A controller that does not answer, during its initialisation or
// its upload, has not received its configuration: the upload stays due, the
// reset runs on, and every DeviceWriter::RetryMs, as the device side asks a
// silent controller, it is asked whether it answers; once it does, what it
// missed (the initialisation, else the upload) is made again. A later reset
// of the controller takes the place of an earlier one.
//
// Workstations share the database: the program that makes a due upload
// holds its mark (ResetUploadMarks), renewed while it runs and let go at
// its orderly end (release), so that the upload is made once. A program
// takes on a mark no one holds: when the devices start on the database, and
// once the hold of a mark it saw held by another program lapses (it looks
// whenever a controller is stored changed, here or on another workstation). A reset
// whose mark another program holds (its own hold lapsed meanwhile, or a
// later reset there took its place) is followed in the store, every
// RetryMs, and told ended once the mark is gone: as the store holds the
// controller, initialised or not.
class ResetUploads : public std::enable_shared_from_this<ResetUploads>
{
public:
    // What waits for the controller, uploaded in the operator's name
    // (UploadQueue::uploadWaiting); accepted hears the request's id before
    // its end is told. False when nothing waits.
    using Upload = std::function<bool(int acuId, int operatorId, const UploadQueue::Accepted& accepted)>;
    struct Hooks
    {
        Upload upload;
        // What the initialisation changed on the controller, stored; throws what the store throws.
        std::function<void(int acuId)> received;
        // The reset's end: empty once the controller holds its configuration, else why it does not.
        std::function<void(int acuId, const std::optional<QString>& failure)> ended;
        // Whether the store holds the controller initialised; throws what the store throws.
        std::function<bool(int acuId)> initialised;
        // Whether the controller answers now; throws what the store throws.
        std::function<bool(int acuId)> answers;
        // Starts its initialisation again, for the reset due; throws what the store throws.
        std::function<void(int acuId)> initialise;
    };

    static std::shared_ptr<ResetUploads> create(std::shared_ptr<StoreEntityService> store,
                                                std::shared_ptr<DeviceWriter> writer);
    ~ResetUploads();
    ResetUploads(const ResetUploads&) = delete;
    ResetUploads& operator=(const ResetUploads&) = delete;

    void setHooks(Hooks hooks);

    // Once the device was reset, in the transaction that stores the
    // controller not initialised: its upload is due from the commit.
    void due(int acuId, const QString& serial, int operatorId);
    // The reset whose upload is due for the controller in this program, which
    // the initialisation started now belongs to.
    std::optional<QString> dueReset(int acuId) const;
    // The initialisation of that reset ended on the device: the controller is
    // uploaded now; or, failed, the reset ends so and its mark goes. False
    // when a later reset took its place or none was due.
    bool initialised(int acuId, const QString& reset, bool succeeded);
    // That initialisation ended because the controller did not answer: the
    // upload stays due and the initialisation is made again once it answers.
    // False when a later reset took its place or none was due.
    bool unanswered(int acuId, const QString& reset);
    // The due uploads of the database the devices now talk to are made,
    // those that wait for the store tried again: what was due for a database
    // that closed is forgotten, what no running program holds is taken on.
    void resume();
    // The devices stop talking to the database: this program makes none of
    // its due uploads any more and lets their marks go, for the next start
    // or another workstation to make.
    void release();
    // UploadQueue::setControllerEnded, on the queue's thread.
    void uploadEnded(int acuId, const QUuid& requestId, UploadQueue::Ending ending, const QString& message);

private:
    struct Due
    {
        int operatorId = 0;
        QString reset;
        QString serial; // in the log
        QUuid request; // the upload it waits for
        bool waited = false; // for the store
        quint64 opened = 0; // the database's opening it was made due in (resume)
        bool followed = false; // another program holds its mark
        // What waits for the controller to answer: its initialisation or its upload.
        void (ResetUploads::*awaited)(int acuId, const QString& reset) = nullptr;
    };
    using Mark = ResetUploadMarks::Mark;
    // What a look at the store found for the due uploads it saw.
    struct Found
    {
        QList<Mark> free; // to take on
        QList<QPair<int, QString>> attempted; // to ask for, by controller and reset
        QList<QPair<int, QString>> gone; // followed, their marks gone
        std::optional<qint64> lapseMs; // until the first hold of another program lapses
    };
    using Step = void (ResetUploads::*)(int acuId, const QString& reset);

    ResetUploads(std::shared_ptr<StoreEntityService> store, std::shared_ptr<DeviceWriter> writer);

    std::optional<Due> current(int acuId, const QString& reset) const;
    // Ends the reset's due upload in this program: what it was, unless a later reset took its place.
    std::optional<Due> take(int acuId, const QString& reset);
    // On the writer, at once or after DeviceWriter::RetryMs.
    void onTheWriter(std::function<void(ResetUploads&)> step, bool later);
    void attempt(int acuId, const QString& reset);
    void accepted(int acuId, const QString& reset, const QUuid& requestId);
    void complete(int acuId, const QString& reset);
    void fail(int acuId, const QString& reset, const QString& why);
    void dropMark(int acuId, const QString& reset);
    // The controller did not answer: the step is made once it does.
    // The due upload's serial and whether firstWait, marking the wait on it, found it the first of its kind; none
    // when the reset is no longer due.
    std::optional<std::pair<QString, bool>> startsWaiting(int acuId, const QString& reset,
                                                          const std::function<bool(Due&)>& firstWait);
    void waitForController(int acuId, const QString& reset, Step step);
    void onceAnswering(int acuId, const QString& reset);
    void reinitialise(int acuId, const QString& reset);
    // A look at the store: this program's holds renewed, what no one holds
    // taken on, what another program holds followed; planned again while
    // any of it needs another look.
    void tend(quint64 opened);
    Found judge(quint64 opened, const QHash<int, Due>& seen, const QHash<int, Mark>& marks, qint64 now);
    void takeOn(const Mark& mark, quint64 opened);
    // The reset's mark is another program's: its end is followed in the store.
    void follow(int acuId, const QString& reset);
    void endFollowed(int acuId, const QString& reset);
    // A look at the store in ms, unless one comes sooner.
    void plan(qint64 ms);
    std::optional<qint64> nextLookMs(const std::optional<qint64>& lapseMs) const;
    // What the step met: the controller removed meanwhile ends the reset,
    // anything else is the store's refusal.
    void met(int acuId, const QString& reset, const std::exception& error, bool removed, Step step);
    // The store refused what the step writes or reads: tried again later.
    void refused(int acuId, const QString& reset, const QString& why, Step step);

    const std::shared_ptr<StoreEntityService> _store;
    const std::shared_ptr<DeviceWriter> _writer;
    ResetUploadMarks _marks;
    // This program's holds, by a token of its own.
    const QString _holder;
    const QUuid _feedToken = QUuid::createUuid();
    Hooks _hooks;
    mutable std::mutex _mutex;
    QHash<int, Due> _due;
    QSet<QString> _marking; // resets whose marks are being committed
    quint64 _opened = 0; // counts the openings and closings of the databases
    bool _open = false; // the devices talk to the database of _opened
    quint64 _installed = 0; // the opening whose table is made
    quint64 _planned = 0; // the look planned last
    std::optional<qint64> _plannedAt; // its time on the writer's clock
    std::atomic<bool> _unread{false}; // the last look found the store refusing
};

} // namespace sarvik::backend
