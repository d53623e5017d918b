#include "sarvik/common/dto/ImportError.h"

#include <algorithm>

namespace sarvik::common {

const QString ImportError::notDetected = QStringLiteral("language-not-detected");
const QString ImportError::doesNotMatch = QStringLiteral("language-does-not-match");

bool ImportError::hasCriticalError() const
{
    return std::any_of(errors_.cbegin(), errors_.cend(), [](const ImportErrorErrors& error) {
        return error.code_ != ImportExportErrorCodes::NoError && error.code_ != ImportExportErrorCodes::UnknownColumn
            && error.code_ != ImportExportErrorCodes::CreatorFoundNonexistantEntity;
    });
}

std::optional<QPair<int, int>> ImportError::findError(ImportExportErrorCodes code) const
{
    const QList<QPair<int, int>> found = findErrors(code);
    if (found.isEmpty())
        return std::nullopt;
    return found.first();
}

QList<QPair<int, int>> ImportError::findErrors(ImportExportErrorCodes code) const
{
    QList<QPair<int, int>> positions;
    for (const ImportErrorErrors& error : getErrorsByCode(code))
        positions.append(qMakePair(error.row_, error.column_));
    return positions;
}

QList<ImportErrorErrors> ImportError::getErrorsByCode(ImportExportErrorCodes code) const
{
    QList<ImportErrorErrors> matching;
    std::copy_if(errors_.cbegin(), errors_.cend(), std::back_inserter(matching),
                 [code](const ImportErrorErrors& error) { return error.code_ == code; });
    return matching;
}

} // namespace sarvik::common
