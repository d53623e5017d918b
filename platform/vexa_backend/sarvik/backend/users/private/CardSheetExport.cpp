#include "sarvik/backend/users/private/CardSheetExport.h"

#include "sarvik/backend/sheets/UserSheetColumns.h"
#include "sarvik/backend/sheets/UserSheetExport.h"
#include "sarvik/common/CardFormatHelper.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/db/CardStatusState.h"
#include "sarvik/db/CardTypeFunction.h"
#include "sarvik/db/CardTypeKind.h"
#include "sarvik/db/EnumSupport.h"

#include <QCoreApplication>

#include <stdexcept>

namespace sarvik::backend {

using CardRow = db::CardQuery::getProjectionForCardListRow;

namespace {

const char* const CardSheetName = QT_TRANSLATE_NOOP("CardSpreadsheet", "Cards");

// The list's own column titles, translated where the list's are.
const char* const ColumnContext = "sarvik::client::CardListTableModel";

struct CardColumn
{
    const char* header; // English
    double width;
};

// The list's columns, in its order.
const QList<CardColumn>& cardColumns()
{
    static const QList<CardColumn> list{
        {QT_TRANSLATE_NOOP("sarvik::client::CardListTableModel", "Card number"), 18},
        {QT_TRANSLATE_NOOP("sarvik::client::CardListTableModel", "Kind"), 12},
        {QT_TRANSLATE_NOOP("sarvik::client::CardListTableModel", "Function"), 16},
        {QT_TRANSLATE_NOOP("sarvik::client::CardListTableModel", "Owner"), 28},
        {QT_TRANSLATE_NOOP("sarvik::client::CardListTableModel", "Issuer"), 24},
        {QT_TRANSLATE_NOOP("sarvik::client::CardListTableModel", "Issued on"), 20},
        {QT_TRANSLATE_NOOP("sarvik::client::CardListTableModel", "Validity"), 20},
        {QT_TRANSLATE_NOOP("sarvik::client::CardListTableModel", "Status"), 12},
    };
    return list;
}

class Translator
{
public:
    explicit Translator(const QString& language)
        : _translators(
            common::Localizer::getTranslatorsForLanguage(common::Localizer::getLocaleForLanguageKey(language)))
    {
    }
    QString operator()(const QString& text, const QString& context) const
    {
        return common::Localizer::tran(text, context, _translators);
    }
    // A number the enumeration does not know is written as that number.
    template <typename E>
    QString description(const std::optional<int>& value) const
    {
        if (!value)
            return {};
        try {
            return (*this)(db::getDescription(E(*value)), QStringLiteral("Enum: ") + db::getEnumTypeName<E>());
        } catch (const std::invalid_argument&) {
            return QString::number(*value);
        }
    }

private:
    common::Localizer::Translators _translators;
};

QVariant firstTime(std::initializer_list<std::optional<QDateTime>> choices)
{
    for (const auto& choice : choices) {
        if (choice && choice->isValid())
            return *choice;
    }
    return {};
}

QVariant number(const CardRow& row, common::CardDisplayFormat format)
{
    if (!row.cardNumber)
        return {};
    bool ok = false;
    const quint64 value = row.cardNumber->toULongLong(&ok);
    return ok ? common::CardFormatHelper::formattedFromNumber(value, format) : *row.cardNumber;
}

} // namespace

const QString CardSheetExport::Context = QStringLiteral("CardSpreadsheet");

QByteArray CardSheetExport::write(const QList<CardRow>& rows, const common::ExportFormats& formats,
                                  const common::XlsxExportTheme& theme)
{
    const Translator tr(UserSheetColumns::exportLanguage(formats));
    XlsxDocument document =
        UserSheetExport::documentFor(formats, theme, tr(QString::fromLatin1(CardSheetName), Context));
    XlsxDocument::Sheet& sheet = document.sheets.first();
    for (int c = 0; c < cardColumns().size(); ++c) {
        sheet.set(1, c + 1, tr(QString::fromLatin1(cardColumns()[c].header), QString::fromLatin1(ColumnContext)));
        sheet.columnWidths << cardColumns()[c].width;
    }
    const auto format = common::CardDisplayFormat(formats.cardFormat);
    int line = 1;
    for (const CardRow& row : rows) {
        ++line;
        const QVariantList values{
            number(row, format),
            tr.description<db::CardTypeKind>(row.cardTypeKind),
            tr.description<db::CardTypeFunction>(row.cardTypeFunction),
            row.owner.value_or(QString()),
            row.issuer.value_or(QString()),
            firstTime({row.ownerAssignedOn, row.cardTypeAssignedOn, row.cardValidFrom}),
            firstTime({row.cardValidTo, row.ownerValidTo}),
            tr.description<db::CardStatusState>(row.statusState),
        };
        for (int c = 0; c < values.size(); ++c)
            sheet.set(line, c + 1, values[c]);
    }
    return document.toBytes();
}

} // namespace sarvik::backend
