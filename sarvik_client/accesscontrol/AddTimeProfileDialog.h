#pragma once

#include "accesscontrol/ProfileDialogBase.h"

#include "sarvik/common/ui/IAddTimeProfileDialog.h"
#include "sarvik/common/ui/ITypedDialogBase.h"

#include <memory>

namespace sarvik::db {
class TimeProfile;
class Timeline;
} // namespace sarvik::db

namespace sarvik::client {

namespace Ui {
class AddTimeProfileDialog;
}

// Adds a time profile, edits a stored one (locked while open) or starts a
// new one as a copy ("cloneProfileId"): a name, a colour for the access map
// and the weekly access ranges. Saves the whole profile as one data set.
class AddTimeProfileDialog
    : public ProfileDialogBase,
      public common::ITypedDialogBase<common::IAddTimeProfileDialog, common::details::IAddTimeProfileDialogMeta>
{
    Q_OBJECT

public:
    AddTimeProfileDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                         std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                         std::shared_ptr<common::IAccessControlAPIService> service,
                         std::shared_ptr<db::TimeProfile> profile, const QMap<QString, QVariant>& pageArgs);
    ~AddTimeProfileDialog() override;

    std::shared_ptr<db::TimeProfile> editedProfile() const { return profile; }

    // What a range does, as one number: fallback operation x 1000 + condition.
    static int rangeTypeCode(const std::shared_ptr<db::Timeline>& range);
    static QColor rangeColor(int code);

protected:
    TaskPtr loadData() override;
    void initUi() override;
    void addLocks() override;
    bool accepting() override;
    TaskPtr persist() override;
    QLabel* getValidationLabel() override;

private Q_SLOTS:
    void on_name_textChanged(const QString& text);
    void on_colorComboBox_activated(const QColor& color);

private:
    void loadProfile();

    Ui::AddTimeProfileDialog* ui;
    std::shared_ptr<db::TimeProfile> profile;
    std::shared_ptr<db::TimeProfile> cloneSource;
};

} // namespace sarvik::client
