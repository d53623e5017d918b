#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDialogBase.h"
#include "sarvik/common/ui/details/IGetCustomTimeDialogMeta.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <tuple>

namespace sarvik::common {

// Asks the operator for one time of day, date or date with time. Opened
// through the UI factory with (Context, caption, message, initial value);
// the value is read after an accepted run.
class VEXA_COMMON_EXPORT IGetCustomTimeDialog : public virtual IDialogBase
{
public:
    // Which editor the dialog shows; any other value, as callers may pass
    // one read from elsewhere, shows the time editor.
    enum Context : int {
        Time = 0,
        Date = 1,
        DateTime = 2,
    };
    using Arguments = std::tuple<Context, QString, QString, QDateTime>;

    ~IGetCustomTimeDialog() override;

    virtual QTime time() = 0;
    virtual QDate date() = 0;
    virtual QDateTime dateTime() = 0;
};

} // namespace sarvik::common
