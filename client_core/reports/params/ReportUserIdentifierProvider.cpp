/*
 * Lets the user choose which number identifies people in a report. The item data is the enum
 * number, which is cast back when the parameters are written and looked up when they are restored.
 */
#include "reports/params/ReportUserIdentifierProvider.h"

#include "sarvik/common/dto/WorktimeReportParams.h"

#include <QComboBox>

namespace sarvik::client {

ReportUserIdentifierProvider::ReportUserIdentifierProvider(QWidget* parent)
    : WithHandledCategory(tr("User identifier"), "identifierComboBox", 0, QString(), parent)
{
    // The number, not the position, links item and enum, so reordering the items leaves stored
    // choices intact.
    comboBox()->addItem(tr("User ID"), int(common::ReportUserIdentifier::UserID));
    comboBox()->addItem(tr("Employee number"), int(common::ReportUserIdentifier::EmployeeNumber));
    comboBox()->addItem(tr("Tax number"), int(common::ReportUserIdentifier::TaxNumber));
    comboBox()->addItem(tr("External ID"), int(common::ReportUserIdentifier::ExternalID));
}

void ReportUserIdentifierProvider::updateParams(common::WorktimeReportParams& params)
{
    params.userIdentifier_ = getSelectedUserIdentifier();
}

void ReportUserIdentifierProvider::updateWidget(const common::WorktimeReportParams& params)
{
    selectValue(int(params.userIdentifier_));
}

common::ReportUserIdentifier ReportUserIdentifierProvider::getSelectedUserIdentifier() const
{
    // The cast does no range check; an invalid QVariant arrives as 0.
    return static_cast<common::ReportUserIdentifier>(currentValue().toInt());
}

} // namespace sarvik::client
