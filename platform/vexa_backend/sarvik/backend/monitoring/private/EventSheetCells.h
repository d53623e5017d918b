#pragma once

#include "sarvik/common/Localizer.h"
#include "sarvik/common/dto/ExportFormats.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

namespace sarvik::db {
class Administrator;
}

namespace sarvik::backend {

class StoreEntityService;

// The cells every event spreadsheet writes alike, in the formats' language:
// an event's description (looked up once per code) and its card number,
// formatted, only for an operator allowed to see it.
class EventSheetCells
{
public:
    EventSheetCells(const common::ExportFormats& formats, bool showCardNumbers);

    // A text of the sheet's context, translated.
    QString tr(const char* text, const char* context) const;
    QString description(int code);
    QVariant cardNumber(const std::optional<QString>& number) const;

    static bool showsCardNumbers(const std::shared_ptr<StoreEntityService>& store,
                                 const std::shared_ptr<db::Administrator>& admin);

private:
    common::Localizer::Translators _translators;
    common::ExportFormats _formats;
    bool _showCardNumbers;
    QHash<int, QString> _descriptions;
};

} // namespace sarvik::backend
