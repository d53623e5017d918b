#pragma once

#include <QList>
#include <QSet>
#include <QString>

#include <memory>

namespace sarvik::backend {

class StoreEntityService;

// The controllers a reset left with their upload due, each with the operator
// who reset it and the reset's own token, kept in the store so that a program
// started again still makes the upload. Each mark is held by the program that
// makes its upload, for HoldMs of the store's clock from its last renewal, as
// an editing lock is: a program takes on only a mark no running program
// holds, so that the upload is made once. The table is made when a database
// is chosen (install).
class ResetUploadMarks
{
public:
    struct Mark
    {
        int acuId = 0;
        int operatorId = 0;
        QString reset; // this reset's token: a later reset of the controller replaces the mark
        QString serial; // in the log
        QString holder; // empty once let go
        qint64 heldUntil = 0; // ms since the epoch, by the store's clock
    };
    static const qint64 HoldMs;

    explicit ResetUploadMarks(std::shared_ptr<StoreEntityService> store);

    void install();
    // Within the caller's transaction, if it runs one; makes the table unless
    // there. Held by holder from now, whoever held the mark it replaces.
    void mark(const Mark& mark, const QString& holder);
    QList<Mark> all() const;
    // The controllers whose upload is due, whoever holds it; none before the table is made.
    QSet<int> controllers() const;
    // The mark of that reset, held by holder from now: renewed when it holds
    // it, taken when no one does (let go, or its hold lapsed). False when
    // another program holds it, or the mark is gone or replaced.
    bool hold(int acuId, const QString& reset, const QString& holder);
    // Every mark the holder holds, held from now.
    void renew(const QString& holder);
    // The holder's marks are let go for any program to take.
    void release(const QString& holder);
    // Only the mark of that reset, and only its holder's: a later one stays.
    // False when it was not there so.
    bool clear(int acuId, const QString& reset, const QString& holder);
    // Whether the mark is free to take at the store's time now.
    static bool free(const Mark& mark, qint64 now);
    qint64 now() const;

private:
    std::shared_ptr<StoreEntityService> _store;
};

} // namespace sarvik::backend
