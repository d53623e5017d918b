#pragma once

#include "porvane_client_core_export.h"

#include "dialogs/DialogBase.h"

#include "sarvik/common/ui/IColorPickerDialog.h"
#include "sarvik/common/ui/ITypedDialogBase.h"

#include <QColor>

class KColorCombo;

namespace sarvik::client {

// Lets the operator pick one colour; the accepted colour goes out through
// colorPicked of the signal object. Argument "initialColor" (a QColor or a
// QRgb, whose alpha is ignored); white without it.
class PORVANE_CLIENT_CORE_EXPORT ColorPickerDialog
    : public DialogBase,
      public common::ITypedDialogBase<common::IColorPickerDialog, common::details::IColorPickerDialogMeta>
{
    Q_OBJECT

public:
    explicit ColorPickerDialog(const QMap<QString, QVariant>& arguments);
    ~ColorPickerDialog() override;

protected:
    void initUi() override;
    bool accepting() override;
    TaskPtr loadData() override;
    TaskPtr persist() override;

private:
    static QColor startingColor(const QMap<QString, QVariant>& arguments);

    const QColor initialColor;
    KColorCombo* colorComboBox = nullptr;
};

} // namespace sarvik::client
