#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDockableWidgetBase.h"
#include "sarvik/common/ui/details/ILPRWidgetMeta.h"

#include <QMap>
#include <QtPlugin>
#include <QString>
#include <QVariant>

#include <tuple>

namespace sarvik::common {

// The panel of the number-plate recognizers: their list with the connection
// problems marked, the selected one's details, and new, edit, delete and
// reconnect all.
class VEXA_COMMON_EXPORT ILPRWidget : public virtual IDockableWidgetBase
{
public:
    using Arguments = std::tuple<QMap<QString, QVariant>>;
    ~ILPRWidget() override;

    // Milliseconds; a running lookup keeps its period until the next startLookup.
    virtual void setLookupInterval(int interval) = 0;
    virtual void startLookup() = 0;
    virtual void stopLookup() = 0;
    virtual void setWritePermission(bool permission) = 0;
    virtual void reconnectAllLPR() = 0;
    // arguments hold "truckLPRId": 0 for a new recognizer, else the one to edit.
    virtual void openLPRDialog(const QString& windowTitle, const QMap<QString, QVariant>& arguments) = 0;
};

} // namespace sarvik::common

Q_DECLARE_INTERFACE(sarvik::common::ILPRWidget, "common::ILPRWidget")
