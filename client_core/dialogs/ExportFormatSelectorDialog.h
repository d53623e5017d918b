#pragma once

#include "porvane_client_core_export.h"

#include "dialogs/DialogBase.h"

#include "sarvik/common/dto/ExportFormats.h"
#include "sarvik/common/ui/IExportFormatSelectorDialog.h"
#include "sarvik/common/ui/ITypedDialogBase.h"

#include <functional>
#include <memory>

class QComboBox;

namespace sarvik::client {

namespace Ui {
class ExportFormatSelectorDialog;
}

// Chooses how an export or import formats its data: name, date, card
// number, decimal point, separator and language, in the rows the context's
// bits name. OK remembers the boxes' row numbers for the operator, apart for
// import and export, and the next dialog of the same mode starts from them.
class PORVANE_CLIENT_CORE_EXPORT ExportFormatSelectorDialog
    : public DialogBase,
      public common::ITypedDialogBase<common::IExportFormatSelectorDialog,
                                      common::details::IExportFormatSelectorDialogMeta>
{
    Q_OBJECT

public:
    using ExportContext = common::IExportFormatSelectorDialog::ExportContext;

    ExportFormatSelectorDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                               std::shared_ptr<qorb::common::AsyncTaskService> taskService, bool importMode,
                               ExportContext fields);
    ~ExportFormatSelectorDialog() override;

    common::ExportFormats getFormat() const override;
    void setMessage(const QString& text) override;
    void disableDetectLanguage() override;

protected:
    void initUi() override;
    bool accepting() override;
    TaskPtr loadData() override;
    TaskPtr persist() override;
    QLabel* getValidationLabel() override;

private:
    // Keeps the member in step with the box's current data, from now on.
    void follow(QComboBox* box, std::function<void(const QVariant&)> store);
    void fillNameFormats();
    void fillCardFormats();
    void fillDateFormats();
    void fillLanguages();
    void restoreStoredRows();
    void showChosenRows();

    std::unique_ptr<Ui::ExportFormatSelectorDialog> ui;
    common::ExportFormats formats;
    bool importMode;
    int fields;
    bool detectLanguageRemoved = false;
};

} // namespace sarvik::client
