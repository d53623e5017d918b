/*
 * Offers the balance periods of one worktime profile in a combo box and turns the chosen row into
 * report parameters. onWorktimeProfileSelected refills the list; currentPeriod() resolves the
 * current row, and both updateParams and the periodSelected signal go through it. The sign of a
 * row's value tells the kinds apart: positive values are ids of stored periods, the rest are
 * handled as relative intervals.
 */
#include "reports/params/BalancePeriodProvider.h"

#include "calendar/BasicReportsHelper.h"
#include "entitymanager/EntityManager.h"

#include "sarvik/common/WorktimeHelper.h"
#include "sarvik/common/dto/RelativeBalancePeriodInterval.h"
#include "sarvik/common/dto/WorktimeReportParams.h"
#include "sarvik/db/BalancePeriod.h"
#include "sarvik/db/WorktimeProfile.h"

#include <QComboBox>

#include <algorithm>

namespace sarvik::client {

BalancePeriodProvider::BalancePeriodProvider(std::shared_ptr<EntityManager> manager, QWidget* parent)
    : WithHandledCategory(tr("Periods"), "periodComboBox", 0, QString(), parent, Qt::Vertical),
      entityManager(std::move(manager))
{
    connect(comboBox(), qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int) { Q_EMIT periodSelected(currentPeriod()); });
}

int BalancePeriodProvider::preferredColumn() const
{
    return 0;
}

void BalancePeriodProvider::updateParams(common::WorktimeReportParams& params)
{
    const auto period = currentPeriod();
    // Without a period the id and both dates keep the values they had before the call.
    if (!period)
        return;
    params.periodId_ = period->getId();
    params.startDate_ = period->getStartDate();
    // The closing date is not copied directly, because it is invalid for a period that is still
    // open.
    params.endDate_ = BasicReportsHelper::getValidClosingDateForPeriod(period);
}

// A relative choice comes back as a stored one: if the current period resolved to id 12,
// updateParams wrote 12, and 12 is the value selected here.
void BalancePeriodProvider::updateWidget(const common::WorktimeReportParams& params)
{
    if (const auto period =
            entityManager->getById<db::BalancePeriod>(params.periodId_, common::EntityQueryMethod::Current))
        selectValue(period->getId());
}

std::shared_ptr<db::BalancePeriod> BalancePeriodProvider::currentPeriod() const
{
    const int value = currentValue().toInt();
    if (value > 0)
        return entityManager->getById<db::BalancePeriod>(value, common::EntityQueryMethod::Current);
    // Resolved anew on each call against today's date, so the same row can yield another period on
    // a later day.
    return common::RelativeBalancePeriodInterval(value).getRelativeBalancePeriod(worktimeProfile, QDate::currentDate());
}

void BalancePeriodProvider::onWorktimeProfileSelected(std::shared_ptr<db::WorktimeProfile> profile)
{
    // Set before the list is touched, because clearing and refilling change the index, and the
    // connected handler then calls currentPeriod() with this profile.
    worktimeProfile = std::move(profile);
    // The list of another profile never stays behind.
    comboBox()->clear();
    if (!common::WorktimeHelper::isProfileHandlesBalance(worktimeProfile)) {
        comboBox()->addItem(tr("No period available"), Placeholder);
        return;
    }
    auto periods = worktimeProfile->getBalancePeriods(common::EntityQueryMethod::Current);
    std::sort(periods.begin(), periods.end(), comesBefore);
    // Relative rows go in ahead of the stored periods, so when there are any, the first of them
    // becomes the current row.
    for (const auto relative : common::RelativeBalancePeriodInterval::getRelativeFilters(worktimeProfile)) {
        const common::RelativeBalancePeriodInterval interval(relative);
        comboBox()->addItem(interval.toStringTranslated(), interval.toInt());
    }
    for (const auto& period : periods)
        comboBox()->addItem(periodText(*period), period->getId());
    Q_EMIT periodSelected(currentPeriod());
}

bool BalancePeriodProvider::comesBefore(const std::shared_ptr<db::BalancePeriod>& a,
                                        const std::shared_ptr<db::BalancePeriod>& b)
{
    // A period without a valid closing date counts as open. With open periods starting on days 10
    // and 40 and closed ones ending on days 5 and 30, the order is 40, 10, 30, 5. Equal dates give
    // false both ways, as std::sort requires.
    const bool aOpen = !a->getClosingDate().isValid();
    const bool bOpen = !b->getClosingDate().isValid();
    if (aOpen != bOpen)
        return aOpen;
    return aOpen ? a->getStartDate() > b->getStartDate() : a->getClosingDate() > b->getClosingDate();
}

QString BalancePeriodProvider::periodText(const db::BalancePeriod& period)
{
    const QString format = QStringLiteral("yyyy.MM.dd");
    const QDate closing = period.getClosingDate();
    return period.getStartDate().toString(format) + " - "
        + (closing.isValid() ? closing.toString(format) : tr("undefined"));
}

} // namespace sarvik::client
