/*
 * Puts one initial value into a time, a date and a date-time editor and shows the stacked page
 * that the context picks. initUi creates and fills the widgets, and the getters read them
 * directly, so they can be called only after it.
 */
#include "dialogs/GetCustomTimeDialog.h"

#include "ui_GetCustomTimeDialog.h"

#include "helpers/uihelper.h"
#include "injection/InjectorHelper.h"

#include "sarvik/common/DateTimeFormats.h"

#include "qorb/common/AsyncTaskService.h"

namespace sarvik::client {

GetCustomTimeDialog::GetCustomTimeDialog(Context context, const QString& caption, const QString& message,
                                         const QDateTime& initialValue)
    : DialogBase({{QString(), QVariant()}}, nullptr), ui(std::make_unique<Ui::GetCustomTimeDialog>()), context(context),
      caption(caption), message(message), initialValue(initialValue)
{
    dimMainWindow = false;
}

GetCustomTimeDialog::~GetCustomTimeDialog() = default;

void GetCustomTimeDialog::initUi()
{
    ui->setupUi(this);
    uihelper::setStyleProperty({ui->customDateLabel, ui->customDateTimeLabel, ui->customTimeLabel}, "dialog-header",
                               QStringLiteral("h3"));
    if (message.isEmpty()) {
        // Hidden at once, as deleteLater frees the label only when control is back in the event
        // loop. After that ui->messageLabel must not be used.
        ui->messageLabel->hide();
        ui->messageLabel->deleteLater();
    } else {
        ui->messageLabel->setText(message);
    }
    // Each page has its own header label, so all three get the caption.
    for (QLabel* label : {ui->customDateLabel, ui->customDateTimeLabel, ui->customTimeLabel})
        label->setText(caption);

    ui->dateEdit->setDisplayFormat(common::DateTimeFormats::defaultDateFormat);
    ui->dateTimeEdit->setDisplayFormat(common::DateTimeFormats::defaultDateTimeFormat);
    ui->dateEdit->setDate(initialValue.date());
    ui->timeComboBox->setTime(initialValue.time());
    ui->dateTimeEdit->setDateTime(initialValue);

    switch (context) {
    case common::IGetCustomTimeDialog::Date:
        ui->stackedWidget->setCurrentWidget(ui->datePage);
        break;
    case common::IGetCustomTimeDialog::DateTime:
        ui->stackedWidget->setCurrentWidget(ui->dateTimePage);
        break;
    // Any context other than the two above shows the time page.
    default:
        ui->stackedWidget->setCurrentWidget(ui->timePage);
        break;
    }
}

DialogBase::TaskPtr GetCustomTimeDialog::loadData()
{
    // The constructor passes no task service to the base, so the empty task comes from the
    // injector's.
    return InjectorHelper::getInstance()->get<qorb::common::AsyncTaskService>()->createNoOpTask();
}

DialogBase::TaskPtr GetCustomTimeDialog::persist()
{
    return InjectorHelper::getInstance()->get<qorb::common::AsyncTaskService>()->createNoOpTask();
}

// Nothing here links the three editors. In the DateTime context, changing 14:30 to 15:00 reaches
// dateTime(), while time() still gives 14:30.
QTime GetCustomTimeDialog::time()
{
    return ui->timeComboBox->time();
}

QDate GetCustomTimeDialog::date()
{
    return ui->dateEdit->date();
}

QDateTime GetCustomTimeDialog::dateTime()
{
    return ui->dateTimeEdit->dateTime();
}

FactoryGetCustomTimeDialog::FactoryGetCustomTimeDialog(Context context, const QString& caption, const QString& message,
                                                       const QDateTime& initialValue)
    : GetCustomTimeDialog(context, caption, message, initialValue)
{
}

} // namespace sarvik::client
