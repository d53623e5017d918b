#include "delegates/DatePickerDelegate.h"

#include <QDateEdit>
#include <QHBoxLayout>

namespace sarvik::client::core {

namespace {

// Set once the date edit holds a date of the cell or of the operator.
const char* const HoldsDateProperty = "date-picker-holds-date";

} // namespace

DatePickerDelegate::DatePickerDelegate(QObject* parent) : BasicDelegate(parent) {}

DatePickerDelegate::DatePickerDelegate(Callback callback, QObject* parent)
    : BasicDelegate(parent), callback(std::move(callback))
{
}

DatePickerDelegate::~DatePickerDelegate() = default;

QWidget* DatePickerDelegate::createSpecificEditor(QWidget* parent, const QStyleOptionViewItem&,
                                                  const QModelIndex& index) const
{
    auto* container = new QWidget(parent);
    auto* layout = new QHBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* edit = new QDateEdit(container);
    edit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    edit->setCalendarPopup(true);
    edit->setObjectName(QStringLiteral("DatePickerDelegate"));
    edit->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    layout->addWidget(edit);
    // Filling the editor blocks its signals: only the operator's dates count.
    connect(edit, &QDateEdit::dateChanged, edit, [edit] { edit->setProperty(HoldsDateProperty, true); });
    const QModelIndex cell = index;
    connect(edit, &QDateEdit::dateChanged, this, [this, cell](QDate date) {
        if (callback)
            callback(date, cell);
    });
    return container;
}

void DatePickerDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* edit = editor->findChild<QDateEdit*>();
    if (!edit)
        return;
    const QDate date = index.data(Qt::EditRole).toDate();
    if (!date.isValid())
        return;
    const QSignalBlocker blocker(edit);
    edit->setDate(date);
    edit->setProperty(HoldsDateProperty, true);
}

void DatePickerDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* edit = editor->findChild<QDateEdit*>();
    if (edit && edit->property(HoldsDateProperty).toBool())
        model->setData(index, edit->date(), Qt::EditRole);
}

void DatePickerDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                              const QModelIndex&) const
{
    editor->setGeometry(option.rect);
}

} // namespace sarvik::client::core
