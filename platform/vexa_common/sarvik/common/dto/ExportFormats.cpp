#include "sarvik/common/dto/ExportFormats.h"

#include "sarvik/db/SavedFilterFilter.h"
#include "sarvik/db/SavedFilterFilter_ExportFormats.h"

namespace sarvik::common {

void ExportFormats::toFilter(std::optional<db::SavedFilterFilter>& filter) const
{
    if (!filter)
        filter.emplace(0);
    auto part = filter->initExportFormats();
    part->setNameFormat(nameFormat);
    part->setDateFormat(dateFormat);
    part->setCardFormat(cardFormat);
    part->setDecimalPoint(decimalPoint);
    part->setSeparator(separator);
    part->setLanguage(language);
    part->setSinglePage(isSinglePage);
    part->setHideEmptyRows(hideEmptyRows);
}

ExportFormats ExportFormats::initFromSavedFilter(const db::SavedFilterFilter& filter, const QString& defaultNameFormat)
{
    ExportFormats formats;
    formats.nameFormat = defaultNameFormat;
    const auto part = filter.getExportFormats();
    if (part.isNull())
        return formats;
    formats.nameFormat = part->getNameFormat().value_or(defaultNameFormat);
    formats.dateFormat = part->getDateFormat().value_or(QString());
    formats.cardFormat = part->getCardFormat().value_or(0);
    formats.decimalPoint = part->getDecimalPoint().value_or(QString());
    formats.separator = part->getSeparator().value_or(QString());
    formats.language = part->getLanguage().value_or(QString());
    formats.isSinglePage = part->getSinglePage().value_or(false);
    formats.hideEmptyRows = part->getHideEmptyRows().value_or(false);
    return formats;
}

} // namespace sarvik::common
