#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDialogBase.h"
#include "sarvik/common/ui/details/IExportFormatSelectorDialogMeta.h"

#include "sarvik/common/dto/ExportFormats.h"

#include <QString>

#include <tuple>

namespace sarvik::common {

// The dialog that chooses how exported or imported data is formatted.
class VEXA_COMMON_EXPORT IExportFormatSelectorDialog : public virtual IDialogBase
{
public:
    ~IExportFormatSelectorDialog() override;

    // Bits of the rows the dialog shows.
    enum ExportContext : int {
        NameFormatField = 1,
        DateFormatField = 2,
        CardFormatField = 4,
        DecimalPointField = 8,
        SeparatorField = 16,
        LanguageField = 32,
    };
    using Arguments = std::tuple<bool, ExportContext>;

    virtual ExportFormats getFormat() const = 0;
    // An empty text hides the message.
    virtual void setMessage(const QString& text) = 0;
    // Import mode only, once: drops "(Detect language)" and picks the current language.
    virtual void disableDetectLanguage() = 0;
};

} // namespace sarvik::common
