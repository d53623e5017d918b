#include "helpers/DateRangeControls.h"

#include "sarvik/db/SavedFilterFilter.h"
#include "sarvik/db/SavedFilterFilter_DateSelection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>

namespace sarvik::client::core {

namespace {

void showBound(QCheckBox* box, QDateTimeEdit* edit, const std::optional<QDateTime>& moment)
{
    box->setChecked(moment.has_value());
    if (moment)
        edit->setDateTime(*moment);
}

} // namespace

void DateRangeControls::writeTo(db::SavedFilterFilter& filter) const
{
    if (relative->isChecked()) {
        filter.initDateSelection()->setRelativeDateSelection(relativeList->currentData().toInt());
        return;
    }
    if (!enableFrom->isChecked() && !enableTo->isChecked())
        return;
    auto dates = filter.initDateSelection();
    if (enableFrom->isChecked())
        dates->setSelectedDateTimeFrom(from->dateTime());
    if (enableTo->isChecked())
        dates->setSelectedDateTimeTo(to->dateTime());
}

void DateRangeControls::readFrom(const db::SavedFilterFilter& filter) const
{
    const auto dates = filter.getDateSelection();
    if (!dates)
        return;
    if (const auto range = dates->getRelativeDateSelection()) {
        relative->setChecked(true);
        relativeList->setCurrentIndex(relativeList->findData(*range));
    } else {
        relative->setChecked(false);
        showBound(enableFrom, from, dates->getSelectedDateTimeFrom());
        showBound(enableTo, to, dates->getSelectedDateTimeTo());
    }
    from->setEnabled(enableFrom->isChecked());
    to->setEnabled(enableTo->isChecked());
    relativeList->setEnabled(relative->isChecked());
}

} // namespace sarvik::client::core
