#pragma once

#include "porvane_client_core_export.h"

#include "dialogs/DialogBase.h"

#include "sarvik/common/ui/IGetCustomTimeDialog.h"
#include "sarvik/common/ui/ITypedDialogBase.h"

#include <QDateTime>
#include <QString>

#include <memory>

namespace sarvik::client {

namespace Ui {
class GetCustomTimeDialog;
}

// A small dialog that asks for one time of day, date, or date with time
// beside a caption, with an optional message above. Nothing is loaded or
// saved; every editor starts at the initial value and is read whatever
// the context shows. Opened through the UI factory (see
// FactoryGetCustomTimeDialog).
class PORVANE_CLIENT_CORE_EXPORT GetCustomTimeDialog
    : public DialogBase,
      public common::ITypedDialogBase<common::IGetCustomTimeDialog, common::details::IGetCustomTimeDialogMeta>
{
    Q_OBJECT

public:
    using Context = common::IGetCustomTimeDialog::Context;

    ~GetCustomTimeDialog() override;

    QTime time() override;
    QDate date() override;
    QDateTime dateTime() override;

protected:
    GetCustomTimeDialog(Context context, const QString& caption, const QString& message, const QDateTime& initialValue);

    void initUi() override;
    TaskPtr loadData() override;
    TaskPtr persist() override;

private:
    std::unique_ptr<Ui::GetCustomTimeDialog> ui;
    Context context;
    QString caption;
    // Empty: no message line.
    QString message;
    QDateTime initialValue;
};

// What the UI factory builds from the arguments (context, caption, message,
// initial value).
class PORVANE_CLIENT_CORE_EXPORT FactoryGetCustomTimeDialog final : public GetCustomTimeDialog
{
public:
    FactoryGetCustomTimeDialog(Context context, const QString& caption, const QString& message,
                               const QDateTime& initialValue);
};

} // namespace sarvik::client
