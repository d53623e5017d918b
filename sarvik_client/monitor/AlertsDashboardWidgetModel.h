#pragma once

#include "monitor/DashboardTileTableModel.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QVariant>

namespace sarvik::client {

// The open alerts of the expanded alerts tile, newest first until the
// operator sorts otherwise.
class AlertsDashboardWidgetModel : public DashboardTileTableModel
{
    Q_OBJECT

public:
    struct Row
    {
        QString event;
        QDateTime time;
        QString place;
        QString user;
    };

    explicit AlertsDashboardWidgetModel(QObject* parent);
    ~AlertsDashboardWidgetModel() override;

    // Maps with the keys "time", "event", "place" and "user".
    void setRows(const QList<QMap<QString, QVariant>>& maps);

private:
    int rowTotal() const override;
    QString cellText(int row, int column) const override;
    QString headerText(int section) const override;
    void sortRows() override;

    QList<Row*> rows;
};

} // namespace sarvik::client
