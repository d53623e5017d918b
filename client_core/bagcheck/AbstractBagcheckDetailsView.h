#pragma once

#include "masterdetail/DetailViewBase.h"

#include "porvane_client_core_export.h"

#include <memory>

class QAbstractItemView;

namespace sarvik::db {
class AccessZone;
class BagcheckConfig;
class BagcheckRuleCheckGroup;
class Entity;
class Reader;
} // namespace sarvik::db

namespace sarvik::client {

class EntityManager;
class InfoButton;

namespace core {
class CheckableEntityModel;
class EntitySelector;
} // namespace core

// The bag-check configuration of one location (a reader or an access zone),
// edited in place in the page's entity manager: its check-group rules, its
// exceptions and the warnings about AUX inputs and relays that other readers
// of the controller share. A plug-in derives it and supplies the form; the
// rules dialog is whatever binds IBagcheckRulesDialog. Main thread only.
class PORVANE_CLIENT_CORE_EXPORT AbstractBagcheckDetailsView : public DetailViewBase
{
    Q_OBJECT

public:
    AbstractBagcheckDetailsView(std::shared_ptr<EntityManager> entityManager, bool editable, QWidget* parent = nullptr);
    ~AbstractBagcheckDetailsView() override;

    // Refuses (with a warning) a group in two check-group rules, and a group
    // both checked and excepted.
    bool isValidConfig() override;
    void populateModels() override;
    std::shared_ptr<db::BagcheckConfig> getSelectedConfig() const;
    std::shared_ptr<db::BagcheckRuleCheckGroup> getSelectedRule() const;

public Q_SLOTS:
    void setMaster(std::shared_ptr<db::Entity> master) override;

Q_SIGNALS:
    void saveChanges();
    void revertChanges();

protected Q_SLOTS:
    void onAddClicked() override;
    void onEditClicked() override;
    void onRemoveClicked() override;
    void onDisableClicked() override;
    virtual void onExceptionsChanged();
    virtual void updateInfoButtons();
    virtual bool isConfigInert() const;
    virtual void applyConfigSettings() = 0;

protected:
    void initTreeModel() override;
    void initToolbar() override;
    virtual bool hasConfig() const;
    virtual void initEntitySelectors();
    virtual void initInfoButtons();
    // The derived form shows config again: rules, settings, enabled state.
    virtual void refreshView() = 0;
    virtual QAbstractItemView* getRulesView() = 0;
    virtual void onConfigSelected() = 0;
    virtual void afterConfigSelected() = 0;
    virtual void setWarningsVisible(bool relayTimerShared, bool inputModeShared) = 0;

    bool hasMasterSelected() const;
    bool isMasterAReader() const;
    bool isMasterAZone() const;

    InfoButton* modeInfoButton = nullptr;
    InfoButton* auxInputInfoButton = nullptr;
    InfoButton* releaseModeWarningButton = nullptr;
    InfoButton* signalingModeWarningButton = nullptr;
    const std::shared_ptr<EntityManager> entityManager;
    core::CheckableEntityModel* exceptionsModel = nullptr;
    core::EntitySelector* exceptionsSelector = nullptr;
    // While set, check changes of the exceptions leave the rules alone.
    bool suppressExceptionUpdates = false;
    std::shared_ptr<db::AccessZone> masterZone;
    std::shared_ptr<db::Reader> masterReader;
    std::shared_ptr<db::BagcheckConfig> config;

private:
    void addExceptionCandidates();
    void setLocationLock(bool add);
    void openRulesDialog(std::shared_ptr<db::BagcheckRuleCheckGroup> rule, const QString& title, bool adding);
    void selectRule(int ruleId);
};

} // namespace sarvik::client
