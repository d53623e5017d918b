#include "delegates/DatePickerDelegateWidget.h"

#include <QDateEdit>

namespace sarvik::client::core {

DatePickerDelegateWidget::DatePickerDelegateWidget(QObject* parent) : DelegateWidget(parent) {}

DatePickerDelegateWidget::~DatePickerDelegateWidget() = default;

QWidget* DatePickerDelegateWidget::createWidget(QWidget* parent, const QStyleOptionViewItem&,
                                                const QModelIndex& index) const
{
    auto* edit = new QDateEdit(parent);
    edit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    edit->setCalendarPopup(true);
    edit->setObjectName(QStringLiteral("DatePickerDelegateWidget"));
    const QPersistentModelIndex cell(index);
    auto* self = const_cast<DatePickerDelegateWidget*>(this);
    connect(
        edit, &QDateEdit::dateChanged, edit, [self, cell](const QDate& date) { emit self->dateChanged(cell, date); },
        Qt::DirectConnection);
    return edit;
}

int DatePickerDelegateWidget::getWidgetWidth() const
{
    return 50;
}

} // namespace sarvik::client::core
