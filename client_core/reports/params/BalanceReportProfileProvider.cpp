/*
 * Lists the worktime profiles that handle balance and reports the chosen one through
 * worktimeProfileSelected. The constructor fills the list once, so profiles added later do not
 * appear in an existing widget. Rows carry the profile id, which currentProfile() looks up again
 * on each call.
 */
#include "reports/params/BalanceReportProfileProvider.h"

#include "entitymanager/EntityManager.h"

#include "sarvik/common/Localizer.h"
#include "sarvik/common/WorktimeHelper.h"
#include "sarvik/common/dto/WorktimeReportParams.h"
#include "sarvik/db/BalancePeriod.h"
#include "sarvik/db/WorktimeProfile.h"

#include <QCollator>
#include <QComboBox>

#include <algorithm>

namespace sarvik::client {

namespace {

// Used for both sorting and row text, so the order follows the names the user sees and not the
// stored ones.
QString displayName(const std::shared_ptr<db::WorktimeProfile>& profile)
{
    return common::Localizer::localize(profile->getName(), QStringLiteral("WorktimeProfile"));
}

} // namespace

BalanceReportProfileProvider::BalanceReportProfileProvider(std::shared_ptr<EntityManager> manager, QWidget* parent)
    : WithHandledCategory(tr("Worktime profile"), "worktimeProfileCmbBox", 0, QString(), parent, Qt::Vertical),
      entityManager(std::move(manager))
{
    comboBox()->clear();
    // Compares by the rules of the default locale, so accented letters sort where the user expects
    // them and not by code point.
    QCollator collator{QLocale()};
    auto profiles = entityManager->getAll<db::WorktimeProfile>(common::EntityQueryMethod::Current);
    std::sort(profiles.begin(), profiles.end(), [&collator](const auto& a, const auto& b) {
        return collator.compare(displayName(a), displayName(b)) < 0;
    });
    for (const auto& profile : profiles)
        if (common::WorktimeHelper::isProfileHandlesBalance(profile))
            comboBox()->addItem(displayName(profile), profile->getId());
    Q_EMIT worktimeProfileSelected(currentProfile());
    if (comboBox()->count() == 0)
        comboBox()->addItem(tr("No profile handles balance"), Placeholder);
    // Connected only after the list is filled, so the index change caused by the first added row
    // does not reach this handler.
    connect(comboBox(), qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int) { Q_EMIT worktimeProfileSelected(currentProfile()); });
}

int BalanceReportProfileProvider::preferredColumn() const
{
    return 0;
}

void BalanceReportProfileProvider::updateParams(common::WorktimeReportParams& params)
{
    // Without a profile, profileId_ keeps its earlier value.
    if (const auto profile = currentProfile())
        params.profileId_ = profile->getId();
}

void BalanceReportProfileProvider::updateWidget(const common::WorktimeReportParams& params)
{
    // The profile is derived from the period and not read from profileId_: if period 12 belongs to
    // profile 3, row 3 is selected whatever profileId_ holds. An unknown period leaves the
    // selection alone.
    const auto period = entityManager->getById<db::BalancePeriod>(params.periodId_, common::EntityQueryMethod::Current);
    if (!period)
        return;
    if (const auto profile = period->getWorktimeProfile(common::EntityQueryMethod::Current))
        selectValue(profile->getId());
}

std::shared_ptr<db::WorktimeProfile> BalanceReportProfileProvider::currentProfile() const
{
    const int id = currentValue().toInt();
    // Only positive values are looked up as ids; zero, which toInt() also gives for a value it
    // cannot convert, and negative values mean no profile.
    return id > 0 ? entityManager->getById<db::WorktimeProfile>(id, common::EntityQueryMethod::Current) : nullptr;
}

} // namespace sarvik::client
