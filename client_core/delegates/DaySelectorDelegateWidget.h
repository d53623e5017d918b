#pragma once

#include "porvane_client_core_export.h"

#include "delegates/DelegateWidget.h"

#include "sarvik/db/WeekdayType.h"

#include <memory>

namespace sarvik::client {
class EntityManager;
}

namespace sarvik::client::core {

// A compact weekday selector in a cell, filled with the row's day mask
// (Qt::EditRole); a changed selection is only reported, never written.
class PORVANE_CLIENT_CORE_EXPORT DaySelectorDelegateWidget : public DelegateWidget
{
    Q_OBJECT

public:
    DaySelectorDelegateWidget(std::shared_ptr<EntityManager> entityManager, db::WeekdayType weekdayType,
                              QObject* parent = nullptr);
    ~DaySelectorDelegateWidget() override;

    QWidget* createWidget(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    int getWidgetWidth() const override;
    void setWidgetData(QWidget* widget, const QModelIndex& index) const override;

Q_SIGNALS:
    // For users of the class; this class never emits it.
    void clicked(const QModelIndex& index);
    void selectionChanged(const QModelIndex& index, unsigned int dayMask);

private:
    std::shared_ptr<EntityManager> entityManager;
    db::WeekdayType weekdayType;
};

} // namespace sarvik::client::core
