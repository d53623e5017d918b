/*
 * Fills one line with the time and result of a stored battery test, once, in the constructor; a
 * later change to the test is not followed.
 */
#include "settings/FormerBatteryTestLineWidget.h"

#include "ui_FormerBatteryTestLineWidget.h"

#include "helpers/uihelper.h"
#include "models/columns/EnumDescription.h"

#include "sarvik/common/DateTimeFormats.h"
#include "sarvik/db/BatteryTest.h"

namespace sarvik::client {

namespace {

// The indicator state of a result; empty for a value without one.
QString indicatorOf(db::BatteryTestResult result)
{
    // Switching on the number lets 2 and 3 share a state and sends any unlisted value to the
    // default.
    switch (int(result)) {
    case 0:
        return QStringLiteral("ok");
    case 1:
        return QStringLiteral("warning");
    case 2:
    case 3:
        return QStringLiteral("failed");
    default:
        return {};
    }
}

} // namespace

FormerBatteryTestLineWidget::FormerBatteryTestLineWidget(std::shared_ptr<db::BatteryTest> test, QWidget* parent)
    : QWidget(parent), ui(new Ui::FormerBatteryTestLineWidget), test(std::move(test))
{
    ui->setupUi(this);
    // The parameter test was moved into the member, hence this->test throughout.
    ui->dateLabel->setText(this->test->getPerformed().toString(common::DateTimeFormats::defaultDateTimeFormat));
    ui->resultLabel->setText(core::translatedDescription(this->test->getResult()));
    uihelper::setStyleProperty(ui->resultIcon, "indicatorStyle", QStringLiteral("round"), true);
    const QString indicator = indicatorOf(this->test->getResult());
    // Without a state the icon keeps its round style but gets no indicator property.
    if (!indicator.isEmpty())
        uihelper::setStyleProperty(ui->resultIcon, "indicator", indicator, true);
}

FormerBatteryTestLineWidget::~FormerBatteryTestLineWidget()
{
    delete ui;
}

} // namespace sarvik::client
