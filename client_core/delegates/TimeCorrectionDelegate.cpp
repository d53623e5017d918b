/*
 * Puts a time combo box, with an optional revert button, into a cell and carries the time between
 * the box and the model. createSpecificEditor fills the box first and connects it afterwards; a
 * later change runs onTimeEdited, whose commitData leads the view to setModelData, and then emits
 * timeEdited. setEditorData holds a fill guard, which both handlers check, so a refresh from the
 * model is not reported as an edit. With SignalsOnly the model stays untouched and the change goes
 * out through timeEdited alone.
 */
#include "delegates/TimeCorrectionDelegate.h"

#include "delegates/correctioneditor.h"
#include "widgets/TimeComboBox.h"

#include <QDateTime>

namespace sarvik::client::core {

namespace {

// Names the value widget so that valueWidget can find it among the container's children.
const QString EditorName = QStringLiteral("timeEditor");

TimeComboBox* valueWidget(const QWidget* editor)
{
    return editor->findChild<TimeComboBox*>(EditorName);
}

// A date-time's time, a time, or minutes of the day; 00:00 for anything else.
QTime timeOf(const QVariant& value)
{
    QTime time;
    if (value.canConvert<QDateTime>()) {
        time = value.toDateTime().time();
    } else if (value.canConvert<QTime>()) {
        time = value.toTime();
    } else if (value.canConvert<int>()) {
        // 510 minutes give 8 hours and 510 - 480 = 30 minutes, so 08:30; 1440 would be 24:00,
        // which is no valid QTime and ends as 00:00 in the return below.
        const int minutes = value.toInt();
        time = QTime(minutes / 60, minutes - (minutes / 60) * 60);
    }
    return time.isValid() ? time : QTime(0, 0);
}

} // namespace

TimeCorrectionDelegate::TimeCorrectionDelegate(QObject* parent, FieldType fieldType, bool hideRevertButton,
                                               BackgroundType backgroundType, UpdateMethod updateMethod)
    : BasicDelegate(parent), hideRevertButton(hideRevertButton), updateMethod(updateMethod), fieldType(fieldType),
      backgroundType(backgroundType)
{
}

TimeCorrectionDelegate::TimeCorrectionDelegate(QObject* parent, FieldType fieldType, bool hideRevertButton,
                                               UpdateMethod updateMethod)
    : TimeCorrectionDelegate(parent, fieldType, hideRevertButton, Solid, updateMethod)
{
}

TimeCorrectionDelegate::~TimeCorrectionDelegate() = default;

void TimeCorrectionDelegate::addCurrentTextChangedCorrection()
{
    currentTextCorrection = true;
}

QWidget* TimeCorrectionDelegate::createSpecificEditor(QWidget* parent, const QStyleOptionViewItem&,
                                                      const QModelIndex& index) const
{
    QWidget* container = correctioneditor::createContainer(parent, backgroundType == Solid);
    auto* combo = new TimeComboBox(container);
    combo->setObjectName(EditorName);
    correctioneditor::addValueWidget(container, combo);
    // A persistent index follows the cell when rows move while the editor is open.
    const QPersistentModelIndex cell(index);
    // The signals are non-const members, so this const method can't emit them through its own
    // this.
    auto* self = const_cast<TimeCorrectionDelegate*>(this);
    if (!hideRevertButton)
        correctioneditor::addRevertButton(container, this, [self, cell] { emit self->revertRequested(cell); });
    if (currentTextCorrection)
        combo->addCurrentTextChangedConnection();
    // Filled before anything listens, so that opening the editor edits nothing.
    setEditorData(container, index);
    connect(combo, &KTimeComboBox::timeChanged, this, &TimeCorrectionDelegate::onTimeEdited);
    connect(combo, &KTimeComboBox::timeChanged, this, [self, cell, container](const QTime& time) {
        if (!correctioneditor::isFilling(container))
            emit self->timeEdited(cell, time);
    });
    connect(combo, &TimeComboBox::getFocus, this, [self, cell] { emit self->focusIndex(cell); });
    return container;
}

void TimeCorrectionDelegate::onTimeEdited(const QTime&)
{
    // The combo box is a direct child of the container, so the sender's parent is the editor that
    // commitData expects.
    auto* container = static_cast<QWidget*>(sender())->parentWidget();
    if (!correctioneditor::isFilling(container))
        emit commitData(container);
}

void TimeCorrectionDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    TimeComboBox* combo = valueWidget(editor);
    if (!combo)
        return;
    const correctioneditor::FillGuard filling(editor);
    combo->setTime(timeOf(index.data(Qt::EditRole)));
}

void TimeCorrectionDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    TimeComboBox* combo = valueWidget(editor);
    if (updateMethod == SignalsOnly || !combo)
        return;
    const QTime time = combo->time();
    switch (fieldType) {
    case DateTime: {
        // The correction moves the time within the row's own day.
        const QDateTime old = index.data(Qt::EditRole).toDateTime();
        // Only the time is replaced: 3 May 23:10 corrected to 00:20 becomes 3 May 00:20, not 4
        // May. A row without a valid date-time takes today's date.
        const QDate date = old.isValid() ? old.date() : QDate::currentDate();
        model->setData(index, QDateTime(date, time, Qt::LocalTime), Qt::EditRole);
        break;
    }
    case Time:
        model->setData(index, time, Qt::EditRole);
        break;
    case Minutes:
        // The reverse of timeOf: 08:30 is stored as 8 * 60 + 30 = 510.
        model->setData(index, time.hour() * 60 + time.minute(), Qt::EditRole);
        break;
    }
}

} // namespace sarvik::client::core
