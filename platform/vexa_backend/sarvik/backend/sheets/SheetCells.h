#pragma once

#include "sarvik/backend/store/files/XlsxDocument.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace sarvik::backend {

// What every spreadsheet import checks the same way: how a cell reads as
// text, which cells no field may take, which rows are empty, the document's
// language, and values that two records would share afterwards.
class SheetCells
{
public:
    // A value as the document shows it.
    static QString shown(const QVariant& cell);
    // Why no field may take the cell (English), or nothing: an error value,
    // a formula (but for TRUE() and FALSE() with their computed value, the
    // form in which spreadsheet programs write booleans), a text longer than
    // a cell holds, or one holding a control character or half a surrogate
    // pair (named by its "_xHHHH_" escape, which is also given as the
    // finding's value).
    struct Problem
    {
        QString value;
        QString reason;
    };
    static std::optional<Problem> problemOf(const XlsxDocument::Cell& cell);
    static bool isBlank(const QMap<int, XlsxDocument::Cell>& cells);

    // The language of a document whose headers matched, per language key,
    // this often: the one asked for when it is among the best matches
    // (ImportError::doesNotMatch when not), else the best, the interface's
    // first; ImportError::notDetected when nothing matched.
    static QString settleLanguage(const QHash<QString, int>& matches, const QString& asked,
                                  const QStringList& languages);
    // The language an unreadable document is reported in: the one asked
    // for, else the interface's.
    static QString languageAsked(const QString& asked);

    // A value a record would hold after the import.
    struct Holder
    {
        int entry; // the caller's index, -1 for a stored record the document leaves alone
        QString value;
    };
    // The entries (>= 0) whose non-empty value another holder has too,
    // compared trimmed and with the sensitivity.
    static QList<int> clashes(const QList<Holder>& holders, Qt::CaseSensitivity sensitivity);
};

} // namespace sarvik::backend
