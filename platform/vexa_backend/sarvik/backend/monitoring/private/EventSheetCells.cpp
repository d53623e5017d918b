/*
 * Produces translated and formatted cell values for an event export. The translators are picked
 * once, from the export language in the formats, and serve every lookup. Descriptions are cached
 * per event code, and card numbers appear only if the flag given at construction allows it, which
 * showsCardNumbers can work out from an operator's privileges.
 */
#include "sarvik/backend/monitoring/private/EventSheetCells.h"

#include "sarvik/backend/sessions/OperatorStore.h"
#include "sarvik/backend/sheets/UserSheetColumns.h"
#include "sarvik/common/CardFormatHelper.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/PrivilegeSetQueries.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/EnumSupport.h"
#include "sarvik/db/EventCode.h"

#include <stdexcept>

namespace sarvik::backend {

EventSheetCells::EventSheetCells(const common::ExportFormats& formats, bool showCardNumbers)
    : _translators(common::Localizer::getTranslatorsForLanguage(
        common::Localizer::getLocaleForLanguageKey(UserSheetColumns::exportLanguage(formats)))),
      _formats(formats), _showCardNumbers(showCardNumbers)
{
}

QString EventSheetCells::tr(const char* text, const char* context) const
{
    return common::Localizer::tran(QString::fromLatin1(text), QString::fromLatin1(context), _translators);
}

// Translates a code on first use and then answers from the cache. A code the enum does not know
// makes getDescription throw; its number as text is used and cached instead.
QString EventSheetCells::description(int code)
{
    auto found = _descriptions.find(code);
    if (found == _descriptions.end()) {
        static const QString enumContext = QStringLiteral("Enum: ") + db::getEnumTypeName<db::EventCode>();
        QString name;
        try {
            name = common::Localizer::tran(db::getDescription(db::EventCode(code)), enumContext, _translators);
        } catch (const std::invalid_argument&) {
            name = QString::number(code);
        }
        found = _descriptions.insert(code, name);
    }
    return *found;
}

// A hidden or absent number gives an invalid QVariant. Text that is not an unsigned 64-bit number,
// such as "A12", is returned unformatted.
QVariant EventSheetCells::cardNumber(const std::optional<QString>& number) const
{
    if (!_showCardNumbers || !number)
        return {};
    bool ok = false;
    const quint64 value = number->toULongLong(&ok);
    return ok ? common::CardFormatHelper::formattedFromNumber(value, common::CardDisplayFormat(_formats.cardFormat))
              : *number;
}

// No administrator means no card numbers; otherwise an access level of at least 1 is enough.
bool EventSheetCells::showsCardNumbers(const std::shared_ptr<StoreEntityService>& store,
                                       const std::shared_ptr<db::Administrator>& admin)
{
    return admin
        && int(common::getAccessLevel(OperatorStore(store).privilegesOf(*admin),
                                      common::Privilege::to(common::SpecialPrivilege::ViewCardNumbers)))
        >= 1;
}

} // namespace sarvik::backend
