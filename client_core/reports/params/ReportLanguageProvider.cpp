/*
 * Lets the user pick the language of the exported file. The item data is the Localizer key,
 * written to the export formats and matched again on restore.
 */
#include "reports/params/ReportLanguageProvider.h"

#include "sarvik/common/Localizer.h"
#include "sarvik/common/dto/ExportFormats.h"

#include <QComboBox>

namespace sarvik::client {

ReportLanguageProvider::ReportLanguageProvider(QWidget* parent)
    : WithHandledCategory(tr("Language"), "languageSelectorComboBox", 200, QString(), parent)
{
    comboBox()->addItem(tr("(Current language)"), QString());
    comboBox()->addItem(tr("English"), common::Localizer::english);
    comboBox()->addItem(tr("Hungarian"), common::Localizer::hungarian);
}

// Takes the export formats overload, because the language is kept there and not in the report
// parameters.
void ReportLanguageProvider::updateParams(common::ExportFormats& formats)
{
    formats.language = currentValue().toString();
}

void ReportLanguageProvider::updateWidget(const common::ExportFormats& formats)
{
    selectValue(formats.language);
}

} // namespace sarvik::client
