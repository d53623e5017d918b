#pragma once

#include <QList>
#include <QString>

#include <memory>

namespace sarvik::backend {

class StoreEntityService;

// The controllers a reset left with their upload due, each with the operator
// who reset it and the reset's own token, kept in the store so that a program
// started again still makes the upload. The table is made when a database is
// chosen (install).
class ResetUploadMarks
{
public:
    struct Mark
    {
        int acuId = 0;
        int operatorId = 0;
        QString reset; // this reset's token: a later reset of the controller replaces the mark
        QString serial; // in the log
    };

    explicit ResetUploadMarks(std::shared_ptr<StoreEntityService> store);

    void install();
    // Within the caller's transaction, if it runs one; makes the table unless there.
    void mark(const Mark& mark);
    QList<Mark> all() const;
    // Only the mark of that reset: a later one stays. False when it was gone.
    bool clear(int acuId, const QString& reset);

private:
    std::shared_ptr<StoreEntityService> _store;
};

} // namespace sarvik::backend
