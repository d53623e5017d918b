#pragma once

#include "porvane_client_core_export.h"

#include <QAbstractTableModel>
#include <QList>
#include <QPointer>

#include <functional>

namespace sarvik::client {

// One footer row that sums up every column of a source table with a
// function its user supplies; recomputed whole when the source resets,
// changes data or relays out.
class PORVANE_CLIENT_CORE_EXPORT SummaryTableProxyModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using Summation = std::function<QVariant(const QList<QVariant>& values, int column)>;

    explicit SummaryTableProxyModel(QObject* parent = nullptr);

    void setSourceModel(QAbstractTableModel* source);
    void setSummationDelegate(Summation summation);
    void setRawSummationDelegate(Summation summation);
    void setSummationRole(int role);
    // Only the vertical header's caption changes; nothing is recomputed.
    void setSummationString(const QString& caption);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    using QObject::parent;
    QModelIndex parent(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private Q_SLOTS:
    void onSourceModelReset();
    void onSourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void onSourceLayoutChanged();

private:
    void calculate();
    void recalculate();

    QPointer<QAbstractTableModel> source;
    QString summationString;
    int summationRole = Qt::DisplayRole;
    Summation summationDelegate;
    Summation rawSummationDelegate;
    QList<QVariant> results;
    QList<QVariant> rawResults;
    QMetaObject::Connection resetConnection;
    QMetaObject::Connection dataConnection;
    QMetaObject::Connection layoutConnection;
};

} // namespace sarvik::client
