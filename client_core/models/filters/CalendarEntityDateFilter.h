#pragma once

#include "porvane_client_core_export.h"

#include "models/EntityModelFilter.h"

#include <QDate>

namespace sarvik::client::core {

// Passes calendar exceptions and user calendar entries dated within the
// bounds (both inclusive; an invalid date is no bound); refuses the rest.
class PORVANE_CLIENT_CORE_EXPORT CalendarEntityDateFilter : public EntityModelFilter
{
    Q_OBJECT

public:
    explicit CalendarEntityDateFilter(QObject* parent = nullptr);

    void setFromDate(const QDate& date);
    void setToDate(const QDate& date);

    bool filterAcceptsEntity(const std::shared_ptr<db::Entity>& entity) override;
    bool isFilterEmpty() override;

private:
    QDate fromDate;
    QDate toDate;
};

} // namespace sarvik::client::core
