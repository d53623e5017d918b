/*
 * Offers three ways to split a report into documents in a combo box whose item data is the enum
 * number. The same number goes into the report parameters, selects the item again on restore, and
 * is announced through a signal when the selection changes.
 */
#include "reports/params/ReportDocumentCountProvider.h"

#include "sarvik/common/dto/WorktimeReportParams.h"

#include <QComboBox>

namespace sarvik::client {

ReportDocumentCountProvider::ReportDocumentCountProvider(QWidget* parent)
    : WithHandledCategory(
        tr("Number of documents"), "documentComboBox", 200,
        tr("This combo box specifies the number of documents to be exported.<br/><b>Multiple documents:</b> Every "
           "report is in an individual file.<br/><b>Singe tabbed document:</b> The reports are contained in a single "
           "file, on different tabs.<br/><b>Single merged document:</b> The reports are contained in a single file, "
           "on a single tab.<br/>"),
        parent)
{
    comboBox()->addItem(tr("Multiple documents"), int(common::ReportDocumentCount::Multiple));
    comboBox()->addItem(tr("Single tabbed document"), int(common::ReportDocumentCount::SingleTabbed));
    comboBox()->addItem(tr("Single merged document"), int(common::ReportDocumentCount::SingleMerged));
    // Connected after the items are added, because the first item added to an empty combo box
    // becomes current and would emit the change during construction. Later index changes made by
    // code emit it too, and the signal's answer is dropped here.
    connect(comboBox(), qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int) { Q_EMIT documentCountChanged(getSelectedDocumentCount()); });
}

void ReportDocumentCountProvider::updateParams(common::WorktimeReportParams& params)
{
    params.documentCount_ = getSelectedDocumentCount();
}

void ReportDocumentCountProvider::updateWidget(const common::WorktimeReportParams& params)
{
    selectValue(int(params.documentCount_));
}

common::ReportDocumentCount ReportDocumentCountProvider::getSelectedDocumentCount() const
{
    // An invalid QVariant converts to 0.
    return static_cast<common::ReportDocumentCount>(currentValue().toInt());
}

} // namespace sarvik::client
