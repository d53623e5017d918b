#pragma once

#include "porvane_client_core_export.h"

#include "delegates/DelegateWidget.h"

#include <QDate>

namespace sarvik::client::core {

// A date edit with a calendar pop-up in a cell; it reports every picked
// date and leaves the model to its owner.
class PORVANE_CLIENT_CORE_EXPORT DatePickerDelegateWidget : public DelegateWidget
{
    Q_OBJECT

public:
    explicit DatePickerDelegateWidget(QObject* parent = nullptr);
    ~DatePickerDelegateWidget() override;

    QWidget* createWidget(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    int getWidgetWidth() const override;

Q_SIGNALS:
    void dateChanged(const QPersistentModelIndex& index, const QDate& date);
};

} // namespace sarvik::client::core
