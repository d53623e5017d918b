#pragma once

#include "monitor/DashboardTileTableModel.h"

#include "sarvik/db/UploadLogStatus.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QPair>

namespace sarvik::client {

// The uploads of the expanded last upload tile: operator, date and state.
class LastUploadDashboardWidgetModel : public DashboardTileTableModel
{
    Q_OBJECT

public:
    using Uploads = QMap<QDateTime, QPair<QString, db::UploadLogStatus>>;

    struct Row
    {
        QString operatorName;
        QDateTime date;
        QString status;
    };

    explicit LastUploadDashboardWidgetModel(QObject* parent);
    ~LastUploadDashboardWidgetModel() override;

    // The translated name of an upload state; "Unknown" outside 0 to 4.
    static QString stateText(int state);

    void setRows(const Uploads& uploads);

private:
    int rowTotal() const override;
    QString cellText(int row, int column) const override;
    QString headerText(int section) const override;
    void sortRows() override;

    QList<Row*> rows;
};

} // namespace sarvik::client
