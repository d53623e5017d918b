#pragma once

#include "pages/TabBase.h"

#include "sarvik/common/ui/IGlobalSettingsTab.h"
#include "sarvik/common/ui/ITypedTabBase.h"
#include "sarvik/db/SettingsDataKey.h"

#include <QMap>
#include <QSettings>
#include <QVariant>

#include <memory>
#include <optional>

class QCheckBox;
class QLineEdit;

namespace sarvik::common {
class ISettingsService;
}

namespace sarvik::client {

class EditorComponent;
class ValidationRule;

namespace Ui {
class GlobalSettingsTab;
}

namespace core {
class IStylesheetLoader;
}

// The installation-wide defaults of controllers and readers, edited under
// the write lock on settings 56/2. A save sends only the keys whose shown
// value the operator changed, so values not shown (or shown clamped) stay as
// stored. The threatcode and the supercode come masked, and only to an
// operator with full access; an unchanged masked code is never sent back.
class GlobalSettingsTab
    : public TabBase,
      public common::ITypedTabBase<common::IGlobalSettingsTab, common::details::IGlobalSettingsTabMeta>
{
    Q_OBJECT

public:
    using Key = db::SettingsDataKey;
    using Values = QMap<Key, QVariant>;

    GlobalSettingsTab(std::shared_ptr<core::SessionServiceBundle> bundle,
                      std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                      std::shared_ptr<common::ISettingsService> settings,
                      std::shared_ptr<core::IStylesheetLoader> stylesheetLoader, common::ITabPageBase* tabPage);
    ~GlobalSettingsTab() override;

    TaskPtr loadData() override;
    TaskPtr persist() override;
    TaskPtr reloadData() override;
    void initUi() override;
    QString getName() const override;
    QLabel* getValidationLabel() override;

protected:
    db::SavedComponent serializeImpl() override;

    Ui::GlobalSettingsTab* ui;

private:
    bool hasFullAccess() const;
    QList<Key> keys() const;
    void initRules();
    void initReaderComboBoxes();
    void initInfoButtons();
    void displayValues();
    Values collectValues() const;
    void setEditing(bool editing);
    void openColourSchemeEditor();
    void applyColourScheme();
    std::optional<QString> checkCode(QLineEdit* edit, QCheckBox* enabled, Key key, const QString& message) const;
    bool codesDiffer() const;

    const std::shared_ptr<common::ISettingsService> settings;
    const std::shared_ptr<core::IStylesheetLoader> stylesheetLoader;
    Values values;
    // What displayValues put on screen, read back as a save would: a save
    // sends what differs from it.
    Values shown;
    QSettings qtSettings;
    QList<std::shared_ptr<ValidationRule>> rules;
    EditorComponent* editorComponent = nullptr;
    bool colourEditorOpen = false;
};

} // namespace sarvik::client
