#include "worktime/AbstractEditActivityDialog.h"

#include "ui_AbstractEditActivityDialog.h"

#include "calendar/BasicReportsHelper.h"
#include "entitymanager/EntityManager.h"
#include "helpers/uihelper.h"
#include "worktime/UserActivitiesModel.h"

#include "sarvik/common/ActivityCategoryUtils.h"
#include "sarvik/common/DateTimeFormats.h"
#include "sarvik/common/WorktimeHelper.h"
#include "sarvik/db/ActivityCode.h"
#include "sarvik/db/CustomActivity.h"
#include "sarvik/db/WorktimeShift.h"

#include "qorb/common/AsyncTaskService.h"

#include <QPushButton>
#include <QSignalBlocker>

namespace sarvik::client {

namespace {

using common::ReportLevel;

constexpr int NoActivityCode = -1;
constexpr int DefaultHours = 8 * 3600;
constexpr int OneHour = 3600;

QString dateTimeText(const QDateTime& moment)
{
    return moment.toString(common::DateTimeFormats::defaultDateTimeFormat);
}

} // namespace

AbstractEditActivityDialog::AbstractEditActivityDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                                                       std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                                       std::shared_ptr<EntityManager> entities,
                                                       UserActivitiesModel* model, std::optional<QTime> initialTime,
                                                       std::shared_ptr<db::CustomActivity> customActivity,
                                                       std::optional<common::ActivityInterval> interval)
    : DialogBase(std::move(bundle), std::move(taskService), {}, nullptr),
      ui(std::make_unique<Ui::AbstractEditActivityDialog>()), model(model),
      interval(interval.value_or(common::ActivityInterval())), customActivity(std::move(customActivity)),
      initialTime(initialTime.value_or(QTime())), entities(std::move(entities))
{
    signalObject();
}

AbstractEditActivityDialog::~AbstractEditActivityDialog() = default;

int AbstractEditActivityDialog::getSelectedActivityCodeId() const
{
    return ui->activityComboBox->currentData().toInt();
}

db::ActivityCategory AbstractEditActivityDialog::getSelectedActivityCategory() const
{
    if (model->getDataByLevel() == ReportLevel::Raw)
        return db::ActivityCategory::None;
    return db::intToActivityCategory(ui->categoryComboBox->currentData().toInt());
}

QDateTime AbstractEditActivityDialog::getStart() const
{
    return model->processShiftTime(ui->fromTimeEdit->time(), true);
}

std::optional<QDateTime> AbstractEditActivityDialog::getEnd() const
{
    if (!ui->intervalCheckBox->isChecked())
        return std::nullopt;
    if (ui->untilNextRadioButton->isChecked())
        return QDateTime();
    const QDateTime end = model->processShiftTime(ui->toTimeEdit->time(), false);
    // The shift's last moment belongs to the next day's shift.
    if (end.isValid() && end == common::WorktimeHelper::getShiftEnd(model->getShift(), model->getSelectedDate()))
        return end.addMSecs(-1);
    return end;
}

void AbstractEditActivityDialog::initModels()
{
    for (const auto& code : entities->getAll<db::ActivityCode>(common::EntityQueryMethod::Current))
        activityCodesByCode.insert(code->getCode(), code);
}

void AbstractEditActivityDialog::initUi()
{
    ui->setupUi(this);
    uihelper::setStyleProperty(ui->dialogHeader, "dialog-header", QStringLiteral("h1"), true);
    uihelper::setStyleProperty({ui->timeHeader, ui->activityHeader, ui->categoryHeader}, "dialog-header",
                               QStringLiteral("h3"));
    uihelper::setStyleProperty(ui->buttonBox->button(QDialogButtonBox::Ok), "highlight", QStringLiteral("default"),
                               true);

    ui->rawLevelRadioButton->setChecked(model->getDataByLevel() == ReportLevel::Raw);
    ui->acceptedLevelRadioButton->setChecked(model->getDataByLevel() == ReportLevel::Accepted);
    updateDataByLevel();
    if (customActivity) {
        for (QWidget* widget :
             {static_cast<QWidget*>(ui->rawLevelRadioButton), static_cast<QWidget*>(ui->acceptedLevelRadioButton),
              static_cast<QWidget*>(ui->intervalCheckBox)})
            widget->setEnabled(false);
    } else {
        for (const auto& [button, level] : {std::pair{ui->rawLevelRadioButton, ReportLevel::Raw},
                                            std::pair{ui->acceptedLevelRadioButton, ReportLevel::Accepted}}) {
            connect(button, &QRadioButton::clicked, this, [this, level = level] {
                model->setDataByLevel(level);
                updateDataByLevel();
            });
        }
    }
    for (QWidget* widget :
         {static_cast<QWidget*>(ui->toLabel), static_cast<QWidget*>(ui->toTimeEdit),
          static_cast<QWidget*>(ui->toTimeRadioButton), static_cast<QWidget*>(ui->untilNextRadioButton)})
        uihelper::setRetainSizeWhenHiddenOnWidget(widget, true);

    fillActivityCodes();
    ui->fromTimeEdit->setTime(initialTime.isValid() ? initialTime : QTime(8, 0));
    const QDateTime next = model->getNextActivityTimestamp(getStart(), false);
    ui->toTimeEdit->setTime(next.isValid() ? next.time() : ui->fromTimeEdit->time().addSecs(DefaultHours));
    ui->categoryComboBox->addItem(tr("Default"), 0);

    connect(ui->fromTimeEdit, &QTimeEdit::timeChanged, this, [this] { onFromTimeEdited(); });
    connect(ui->toTimeRadioButton, &QRadioButton::clicked, this,
            [this] { untilNextPreferred = !ui->toTimeRadioButton->isChecked(); });
    connect(ui->toTimeRadioButton, &QRadioButton::toggled, ui->toTimeEdit, &QWidget::setEnabled);
    connect(ui->untilNextRadioButton, &QRadioButton::toggled, this,
            [this](bool checked) { untilNextPreferred = checked; });
    connect(ui->intervalCheckBox, &QCheckBox::clicked, this, [this] {
        const bool shown = ui->intervalCheckBox->isChecked();
        for (QWidget* widget : {static_cast<QWidget*>(ui->toTimeEdit), static_cast<QWidget*>(ui->toTimeRadioButton),
                                static_cast<QWidget*>(ui->toLabel), static_cast<QWidget*>(ui->untilNextRadioButton)})
            widget->setVisible(shown);
    });

    if (customActivity)
        showCustomActivity();
    else if (!interval.start_.isNull())
        showInterval();
    untilNextPreferred = ui->untilNextRadioButton->isChecked();
    onFromTimeEdited();
}

void AbstractEditActivityDialog::fillActivityCodes()
{
    for (const auto& code : activityCodesByCode)
        ui->activityComboBox->addItem(BasicReportsHelper::getActivityDisplayName(code), code->getId());
    ui->activityComboBox->addItem(tr("No activity code"), NoActivityCode);
}

void AbstractEditActivityDialog::selectActivityCodeId(int id)
{
    ui->activityComboBox->setCurrentIndex(ui->activityComboBox->findData(id));
}

void AbstractEditActivityDialog::showCustomActivity()
{
    originalStart = customActivity->getStart();
    originalEnd = customActivity->getEnd();
    // A stored activity comes in UTC; the operator types the workstation's time.
    ui->fromTimeEdit->setTime(originalStart.toLocalTime().time());
    ui->toTimeEdit->setTime(originalEnd.toLocalTime().time());
    ui->toTimeEdit->setEnabled(true);
    ui->toTimeRadioButton->setChecked(true);
    if (const auto code = customActivity->getActivityCode<0>()) {
        ui->activityComboBox->removeItem(ui->activityComboBox->findData(NoActivityCode));
        selectActivityCodeId(code->getId());
    } else {
        selectActivityCodeId(NoActivityCode);
    }
    const bool accepted = model->getDataByLevel() == ReportLevel::Accepted;
    const int category = accepted ? int(customActivity->getCategory()) : 0;
    ui->categoryComboBox->setCurrentIndex(ui->categoryComboBox->findData(category));
}

void AbstractEditActivityDialog::showInterval()
{
    originalStart = interval.start_;
    ui->toTimeRadioButton->setChecked(true);
    ui->fromTimeEdit->setTime(interval.start_.time());
    ui->toTimeEdit->setEnabled(true);
    if (interval.end_.isNull()) {
        ui->toTimeEdit->setTime(ui->fromTimeEdit->time().addSecs(OneHour));
        originalEnd = originalStart.addSecs(OneHour);
    } else {
        ui->toTimeEdit->setTime(interval.end_.time());
        originalEnd = interval.end_;
    }
    selectActivityCodeId(interval.activityCodeId_ >= 1 ? interval.activityCodeId_ : NoActivityCode);
    ui->categoryComboBox->setCurrentIndex(ui->categoryComboBox->findData(0));
}

void AbstractEditActivityDialog::updateDataByLevel()
{
    const bool accepted = model->getDataByLevel() == ReportLevel::Accepted;
    ui->categoryComboBox->setEnabled(accepted);
    ui->categoryHeader->setEnabled(accepted);
    // At the accepted level every activity is an interval.
    ui->intervalCheckBox->setEnabled(true);
    ui->intervalCheckBox->setChecked(false);
    ui->intervalCheckBox->click();
    ui->intervalCheckBox->setEnabled(!accepted);
    ui->categoryComboBox->clear();
    const auto& categories =
        accepted ? common::ActivityCategoryUtils::ACCEPTED_CATEGORIES : common::ActivityCategoryUtils::RAW_CATEGORIES;
    for (const db::ActivityCategory category : categories)
        ui->categoryComboBox->addItem(BasicReportsHelper::getCategoryName(category, true), int(category));
}

void AbstractEditActivityDialog::onFromTimeEdited()
{
    const QDateTime next = model->getNextActivityTimestamp(getStart(), true);
    {
        const QSignalBlocker blocker(ui->untilNextRadioButton);
        if (next.isValid() && untilNextPreferred)
            ui->untilNextRadioButton->setChecked(true);
        else
            ui->toTimeRadioButton->setChecked(true);
    }
    ui->untilNextRadioButton->setEnabled(next.isValid());
    ui->untilNextRadioButton->setText(
        tr("Until next activity (%1)")
            .arg(next.isValid() ? next.toString(common::DateTimeFormats::defaultTimeFormat) : tr("not available")));
}

void AbstractEditActivityDialog::addLocks() {}

DialogBase::TaskPtr AbstractEditActivityDialog::loadData()
{
    return getTaskService()->createNoOpTask();
}

DialogBase::TaskPtr AbstractEditActivityDialog::persist()
{
    return getTaskService()->createNoOpTask();
}

QLabel* AbstractEditActivityDialog::getValidationLabel()
{
    return ui->validationLabel;
}

bool AbstractEditActivityDialog::accepting()
{
    const QString message = refusal();
    if (!message.isEmpty()) {
        onError(message);
        return false;
    }
    return DialogBase::accepting();
}

QString AbstractEditActivityDialog::refusal() const
{
    const QDateTime start = getStart();
    const std::optional<QDateTime> end = getEnd();
    const bool isInterval = ui->intervalCheckBox->isChecked();
    const bool fixedEnd = isInterval && end && end->isValid();
    if (!start.isValid())
        return tr("Invalid start time");
    if (isInterval && ui->toTimeRadioButton->isChecked() && !fixedEnd)
        return tr("Invalid end time");
    if (fixedEnd && !(start < *end))
        return tr("Start time (%1) has to be earlier than end time (%2)").arg(dateTimeText(start), dateTimeText(*end));
    if (ui->untilNextRadioButton->isChecked()) {
        const QDateTime typed(model->getSelectedDate(), ui->fromTimeEdit->time(), Qt::LocalTime);
        if (model->getNextActivityTimestamp(typed, true).isNull())
            return tr("There is no next activity for activity end alignment");
    }
    const QString byShifts = refusalByShifts(start, fixedEnd ? end : std::nullopt);
    if (!byShifts.isEmpty())
        return byShifts;
    if (originalStart.isValid() && !staysWithinOriginalBounds(start, fixedEnd ? end : std::nullopt))
        return tr("Unable to move an edited interval beyond it's original bounds. <br/>To move an interval properly, "
                  "please insert a new interval at <br/>the desired time, and delete it from it's current position.");
    return QString();
}

QString AbstractEditActivityDialog::refusalByShifts(const QDateTime& start, const std::optional<QDateTime>& end) const
{
    const QDate day = model->getSelectedDate();
    const auto lastDayShift = model->getLastDayShift();
    if (lastDayShift && lastDayShift->getClosingTime() > QTime(0, 0)) {
        const QDateTime lastDayEnd = common::WorktimeHelper::getShiftEnd(lastDayShift, day.addDays(-1));
        if (start < lastDayEnd || (end && *end < lastDayEnd))
            return tr("The selected timeframe has been handled by the last day's shift, <br/> you can not edit in that "
                      "timeframe.");
    }
    // Without a shift the day has no bounds to keep.
    const QDateTime shiftEnd = common::WorktimeHelper::getShiftEnd(model->getShift(), day);
    if (shiftEnd.isValid() && (!(start < shiftEnd) || (end && !(*end < shiftEnd))))
        return tr("The selected timeframe is out of the bounds of the current shift, <br/> you can not edit in that "
                  "timeframe.");
    return QString();
}

bool AbstractEditActivityDialog::staysWithinOriginalBounds(const QDateTime& start,
                                                           const std::optional<QDateTime>& end) const
{
    if (!(start < originalEnd))
        return false;
    if (end)
        return originalStart < *end;
    const QDateTime next = model->getNextActivityTimestamp(start, true);
    return next.isValid() && originalStart < next;
}

} // namespace sarvik::client
