#pragma once

#include "dialogs/DialogBase.h"

#include "sarvik/common/ui/IAntiPassbackAreaDialog.h"
#include "sarvik/common/ui/ITypedDialogBase.h"

#include <map>
#include <memory>

namespace sarvik::common {
class IEntityService;
}

namespace sarvik::db {
class ACU;
class AntiPassbackAreaACU;
class Reader;
} // namespace sarvik::db

namespace sarvik::client {

class AnitPassbackAreaReaderSettings;

namespace Ui {
class AntiPassbackAreaDialog;
}

// Creates or edits one anti-passback area of a controller in the entity
// service it is given (the tab's working store): its name and its readers,
// each "in" or "out". A new area enters the store only on OK. It saves
// nothing itself; the tab does.
class AntiPassbackAreaDialog
    : public DialogBase,
      public common::ITypedDialogBase<common::IAntiPassbackAreaDialog, common::details::IAntiPassbackAreaDialogMeta>
{
    Q_OBJECT

public:
    AntiPassbackAreaDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                           std::shared_ptr<qorb::common::AsyncTaskService> taskService, std::shared_ptr<db::ACU> acu,
                           std::shared_ptr<db::AntiPassbackAreaACU> area,
                           std::shared_ptr<common::IEntityService> entityService, QWidget* parent);
    ~AntiPassbackAreaDialog() override;

    int getAreaId() const override;

protected:
    void initUi() override;
    TaskPtr loadData() override;
    TaskPtr persist() override;
    bool accepting() override;
    QLabel* getValidationLabel() override;

private:
    void addRows();
    void addRules();
    bool hasInAndOut() const;
    void applyChanges();
    int groupForNewArea() const;

    Ui::AntiPassbackAreaDialog* ui;
    std::shared_ptr<common::IEntityService> entityService;
    std::shared_ptr<db::ACU> acu;
    // Null for a new area until OK.
    std::shared_ptr<db::AntiPassbackAreaACU> area;
    std::map<std::shared_ptr<db::Reader>, AnitPassbackAreaReaderSettings*> readerWidgets;
    int areaId = 0;
};

} // namespace sarvik::client
