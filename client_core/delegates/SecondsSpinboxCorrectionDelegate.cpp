#include "delegates/SecondsSpinboxCorrectionDelegate.h"

#include "delegates/correctioneditor.h"

#include "sarvik/common/AttendanceReportModel.h"
#include "sarvik/widgets/SecondsSpinBox.h"

#include <QDateTime>

namespace sarvik::client::core {

namespace {

const QString SecondsEditorName = QStringLiteral("timeEditor");
constexpr int LastSecondOfDay = 86399;
constexpr int LongestDuration = 180000000;

widgets::SecondsSpinBox* secondsWidget(const QWidget* editor)
{
    return editor->findChild<widgets::SecondsSpinBox*>(SecondsEditorName);
}

// An attendance report's column decides how far its durations reach.
void applyReportRange(widgets::SecondsSpinBox* box, const QModelIndex& index)
{
    const auto* report = qobject_cast<const common::AttendanceReportModel*>(index.model());
    const std::optional<common::ReportColumn> column = report ? report->getColumn(index) : std::nullopt;
    if (!column)
        return;
    switch (column->getTimeType()) {
    case common::ReportColumn::TimeOfDay:
        box->setRange(0, LastSecondOfDay);
        break;
    case common::ReportColumn::Duration:
        box->setRange(0, LongestDuration);
        break;
    case common::ReportColumn::SignedDuration:
        box->setRange(-LongestDuration, LongestDuration);
        break;
    default:
        break;
    }
}

} // namespace

SecondsSpinboxCorrectionDelegate::SecondsSpinboxCorrectionDelegate(QObject* parent, bool hideRevertButton,
                                                                   BackgroundType backgroundType,
                                                                   UpdateMethod updateMethod)
    : BasicDelegate(parent), hideRevertButton(hideRevertButton), updateMethod(updateMethod),
      backgroundType(backgroundType)
{
}

SecondsSpinboxCorrectionDelegate::SecondsSpinboxCorrectionDelegate(QObject* parent, bool hideRevertButton,
                                                                   UpdateMethod updateMethod)
    : SecondsSpinboxCorrectionDelegate(parent, hideRevertButton, Solid, updateMethod)
{
}

SecondsSpinboxCorrectionDelegate::~SecondsSpinboxCorrectionDelegate() = default;

QWidget* SecondsSpinboxCorrectionDelegate::createSpecificEditor(QWidget* parent, const QStyleOptionViewItem&,
                                                                const QModelIndex& index) const
{
    QWidget* container = correctioneditor::createContainer(parent, backgroundType == Solid);
    auto* box = new widgets::SecondsSpinBox(container);
    box->setObjectName(SecondsEditorName);
    box->setDisplayFormat(widgets::SecondsSpinBox::HoursMinutes);
    box->setRange(0, LastSecondOfDay);
    applyReportRange(box, index);
    correctioneditor::addValueWidget(container, box);
    const QPersistentModelIndex cell(index);
    auto* self = const_cast<SecondsSpinboxCorrectionDelegate*>(this);
    if (!hideRevertButton)
        correctioneditor::addRevertButton(container, this, [self, cell] { emit self->revertRequested(cell); });
    // Filled before anything listens, so that opening the editor edits nothing.
    setEditorData(container, index);
    connect(box, qOverload<int>(&QSpinBox::valueChanged), this, &SecondsSpinboxCorrectionDelegate::onTimeEdited);
    connect(box, qOverload<int>(&QSpinBox::valueChanged), this, [self, cell, container](int seconds) {
        if (!correctioneditor::isFilling(container))
            emit self->timeEdited(cell, seconds);
    });
    return container;
}

void SecondsSpinboxCorrectionDelegate::onTimeEdited(int)
{
    auto* container = static_cast<QWidget*>(sender())->parentWidget();
    if (!correctioneditor::isFilling(container))
        emit commitData(container);
}

void SecondsSpinboxCorrectionDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    widgets::SecondsSpinBox* box = secondsWidget(editor);
    if (!box)
        return;
    const correctioneditor::FillGuard filling(editor);
    const QVariant value = index.data(Qt::EditRole);
    if (value.canConvert<int>())
        box->setValue(value.toInt() * 60);
    else if (value.canConvert<QTime>())
        box->setValueFromTime(value.toTime());
    else if (value.canConvert<QDateTime>())
        box->setValueFromTime(value.toDateTime().time());
    else
        box->setValue(0);
}

void SecondsSpinboxCorrectionDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                                    const QModelIndex& index) const
{
    widgets::SecondsSpinBox* box = secondsWidget(editor);
    if (updateMethod == SignalsOnly || !box)
        return;
    // Whole minutes; the division truncates toward zero.
    model->setData(index, box->value() / 60, Qt::EditRole);
}

} // namespace sarvik::client::core
