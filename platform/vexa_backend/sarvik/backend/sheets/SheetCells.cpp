#include "sarvik/backend/sheets/SheetCells.h"

#include "sarvik/common/Localizer.h"
#include "sarvik/common/dto/ImportError.h"

#include <algorithm>

namespace sarvik::backend {

using common::ImportError;
using common::Localizer;

namespace {

// The first character no field may hold, which only a "_xHHHH_" escape
// brings in: a control character other than tab, line feed and carriage
// return, or half of a surrogate pair.
std::optional<ushort> forbiddenCharacter(const QVariant& cell)
{
    if (cell.userType() != QMetaType::QString)
        return std::nullopt;
    const QString text = cell.toString();
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate()
                 || (c.unicode() < 0x20 && c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r')))
            return c.unicode();
    }
    return std::nullopt;
}

QString escapeOf(ushort character)
{
    return QStringLiteral("_x%1_").arg(QString::number(character, 16).toUpper().rightJustified(4, QLatin1Char('0')));
}

bool lacksValue(const XlsxDocument::Cell& cell)
{
    return cell.formula && !cell.value.isValid();
}

// TRUE() or FALSE() with the value it computes: a boolean as spreadsheet
// programs save one. Whatever else a sheet computes, it computed it from
// something nobody checked, so no field takes it on trust.
bool isBoolean(const XlsxDocument::Cell& cell)
{
    if (cell.value.userType() != QMetaType::Bool)
        return false;
    const QString written = cell.value.toBool() ? QStringLiteral("TRUE()") : QStringLiteral("FALSE()");
    return cell.formulaText == written;
}

bool chosen(const QString& asked)
{
    return !asked.isEmpty() && asked != Localizer::detectLanguage && asked != ImportError::doesNotMatch;
}

} // namespace

QString SheetCells::shown(const QVariant& cell)
{
    return cell.userType() == QMetaType::Double ? QString::number(cell.toDouble(), 'g', 15) : cell.toString();
}

std::optional<SheetCells::Problem> SheetCells::problemOf(const XlsxDocument::Cell& cell)
{
    if (cell.error)
        return Problem{shown(cell.value), QStringLiteral("the cell holds the error %1").arg(shown(cell.value))};
    if (lacksValue(cell))
        return Problem{QString(), QStringLiteral("the cell holds a formula without its computed value")};
    if (cell.formula && !isBoolean(cell))
        return Problem{shown(cell.value), QStringLiteral("the cell holds a formula, not a value")};
    if (shown(cell.value).size() > XlsxDocument::MaxCellText)
        return Problem{QString(),
                       QStringLiteral("the cell holds more than %1 characters").arg(XlsxDocument::MaxCellText)};
    if (const auto forbidden = forbiddenCharacter(cell.value))
        return Problem{escapeOf(*forbidden),
                       QStringLiteral("the cell holds %1, a character no field may hold").arg(escapeOf(*forbidden))};
    return std::nullopt;
}

bool SheetCells::isBlank(const QMap<int, XlsxDocument::Cell>& cells)
{
    return std::all_of(cells.begin(), cells.end(), [](const XlsxDocument::Cell& cell) {
        return !lacksValue(cell) && (!cell.value.isValid() || shown(cell.value).isEmpty());
    });
}

QString SheetCells::settleLanguage(const QHash<QString, int>& matches, const QString& asked,
                                   const QStringList& languages)
{
    int best = 0;
    for (const int count : matches)
        best = std::max(best, count);
    // The marker comes back when the operator went on with a mismatch.
    if (chosen(asked)) {
        const QString key = Localizer::sanitizeLanguageKey(asked);
        return best > 0 && matches.value(key) == best ? key : ImportError::doesNotMatch;
    }
    if (best == 0)
        return ImportError::notDetected;
    const QString current = Localizer::getLanguageKeyForCurrentLocale();
    if (matches.value(current) == best)
        return current;
    for (const QString& language : languages) {
        if (matches.value(language) == best)
            return language;
    }
    return ImportError::notDetected;
}

QString SheetCells::languageAsked(const QString& asked)
{
    return chosen(asked) ? Localizer::sanitizeLanguageKey(asked) : Localizer::getLanguageKeyForCurrentLocale();
}

QList<int> SheetCells::clashes(const QList<Holder>& holders, Qt::CaseSensitivity sensitivity)
{
    const auto keyOf = [sensitivity](const QString& value) {
        const QString trimmed = value.trimmed();
        return sensitivity == Qt::CaseInsensitive ? trimmed.toLower() : trimmed;
    };
    QHash<QString, int> counts;
    for (const Holder& holder : holders)
        ++counts[keyOf(holder.value)];
    QList<int> found;
    for (const Holder& holder : holders) {
        const QString key = keyOf(holder.value);
        if (holder.entry >= 0 && !key.isEmpty() && counts.value(key) > 1)
            found << holder.entry;
    }
    return found;
}

} // namespace sarvik::backend
