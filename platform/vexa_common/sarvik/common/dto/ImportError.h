#pragma once

#include "sarvik/common/dto/ImportErrorErrors.h"
#include "vexa_common_export.h"

#include <QList>
#include <QMetaType>
#include <QPair>
#include <QString>

#include <optional>
#include <tuple>

namespace sarvik::common {

// Outcome of checking an import file: the problems found, how many rows create or update entities, and
// the document language or one of the two markers.
struct VEXA_COMMON_EXPORT ImportError
{
    QList<ImportErrorErrors> errors_;
    int createCount_ = 0;
    int updateCount_ = 0;
    QString language_; // a language key, notDetected or doesNotMatch

    static const QString notDetected;
    static const QString doesNotMatch;

    // Any problem other than an unknown column or an identifier the store
    // lacks, which are only warnings.
    bool hasCriticalError() const;
    // (row, column) of the first problem with the code.
    std::optional<QPair<int, int>> findError(ImportExportErrorCodes code) const;
    // (row, column) of every problem with the code, in list order.
    QList<QPair<int, int>> findErrors(ImportExportErrorCodes code) const;
    QList<ImportErrorErrors> getErrorsByCode(ImportExportErrorCodes code) const;

    bool operator==(const ImportError& other) const
    {
        return std::tie(errors_, createCount_, updateCount_, language_)
            == std::tie(other.errors_, other.createCount_, other.updateCount_, other.language_);
    }
    bool operator!=(const ImportError& other) const { return !(*this == other); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::ImportError)
