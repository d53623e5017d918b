#pragma once

#include "bagcheck/AbstractBagcheckDetailsView.h"
#include "entitymanager/EntityManager.h"
#include "models/CheckableEntityModel.h"
#include "models/EntityModel.h"
#include "selectors/EntitySelector.h"
#include "widgets/EditorComponent.h"
#include "widgets/InfoButton.h"
#include "widgets/SmartToolBar.h"

#include "sarvik/db/ACU.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/BagcheckConfig.h"
#include "sarvik/db/BagcheckRuleCheckGroup.h"
#include "sarvik/db/BagcheckRuleExceptionGroup.h"
#include "sarvik/db/BagcheckRuleExceptionUser.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/User.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QSpinBox>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace fixtures {

using namespace sarvik;

// The plug-in's rule view: mode, default probability, AUX output and its
// time, AUX input, the rules, the exceptions and the two warnings. A
// location's configuration is made when the operator first sets one of its
// settings; the time belongs to the reader's controller.
class BagcheckRuleView : public client::AbstractBagcheckDetailsView
{
    Q_OBJECT

    static constexpr auto Current = common::EntityQueryMethod::Current;

public:
    BagcheckRuleView(std::shared_ptr<client::EntityManager> manager, bool editable, QWidget* parent)
        : AbstractBagcheckDetailsView(std::move(manager), editable, parent)
    {
        initDetailUi();
    }

    client::EditorComponent* getEditorComponent() override { return editor; }
    client::SmartToolBar* toolBar() const { return smartToolBar; }
    client::InfoButton* inputWarning() const { return releaseModeWarningButton; }
    client::InfoButton* relayWarning() const { return signalingModeWarningButton; }
    client::core::CheckableEntityModel* exceptions() const { return exceptionsModel; }
    // The ids of the configurations the page holds.
    QList<int> configIds() const
    {
        QList<int> ids;
        for (const auto& held : entityManager->getAll<db::BagcheckConfig>(Current))
            ids << held->getId();
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    client::EditorComponent* editor = nullptr;
    QWidget* bar = nullptr;
    QTreeView* rules = nullptr;
    QComboBox* mode = nullptr;
    QSpinBox* probability = nullptr;
    QComboBox* output = nullptr;
    QSpinBox* timer = nullptr; // ms
    QComboBox* input = nullptr;
    // What setWarningsVisible was last told: relay, input.
    std::pair<bool, bool> warned{false, false};

protected:
    void initDetailUi() override
    {
        auto* box = new QVBoxLayout(this);
        editor = new client::EditorComponent(this, true, false);
        editor->setObjectName(QStringLiteral("editorComponent"));
        editor->setVisible(editable);
        bar = new QWidget(this);
        bar->setObjectName(QStringLiteral("toolbarWrapper"));
        new QHBoxLayout(bar);
        rules = new QTreeView(this);
        rules->setModel(treeModel);
        mode = combo({tr("Disabled"), tr("Bagcheck"), tr("Other inspection")});
        probability = new QSpinBox(this);
        probability->setRange(0, 100);
        output = combo({tr("None"), tr("AUX relay 1"), tr("AUX relay 2")});
        timer = new QSpinBox(this);
        timer->setRange(0, 1000000);
        timer->setSingleStep(100);
        input = combo({tr("None"), tr("AUX input 1"), tr("AUX input 2")});
        initEntitySelectors();
        initInfoButtons();
        for (QWidget* widget : std::initializer_list<QWidget*>{
                 editor, bar, rules, mode, probability, output, timer, input, exceptionsSelector, modeInfoButton,
                 auxInputInfoButton, releaseModeWarningButton, signalingModeWarningButton})
            box->addWidget(widget);
        initConnections();
        initToolbar();
        initialized = true;
    }

    void initConnections() override
    {
        connect(rules->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [this] { emit selectionChanged(rules->selectionModel()->selectedRows().size() == 1); });
        connect(probability, qOverload<int>(&QSpinBox::valueChanged), this, &BagcheckRuleView::formChanged);
        for (QComboBox* box : {mode, output, input})
            connect(box, qOverload<int>(&QComboBox::currentIndexChanged), this, &BagcheckRuleView::formChanged);
        connect(timer, qOverload<int>(&QSpinBox::valueChanged), this, &BagcheckRuleView::timerChanged);
        connect(editor, &client::EditorComponent::saveRequested, this, &BagcheckRuleView::saveChanges);
        connect(editor, &client::EditorComponent::revertRequested, this, &BagcheckRuleView::revertChanges);
        connect(editor, &client::EditorComponent::editingStarted, this, &BagcheckRuleView::editingStarted);
        connect(editor, &client::EditorComponent::editingFinished, this, &BagcheckRuleView::editingFinished);
    }

    QWidget* getToolbarWrapper() override { return bar; }
    QAbstractItemView* getRulesView() override { return rules; }

    void refreshView() override
    {
        const QSignalBlocker quiet(this);
        showing = true;
        treeModel->clearItems();
        const auto current = getSelectedConfig();
        for (const auto& rule :
             current ? current->getRules(Current) : QList<std::shared_ptr<db::BagcheckRuleAbstract>>())
            if (rule->getType() == db::EntityType::BagcheckRuleCheckGroup)
                treeModel->addEntity(rule);
        mode->setCurrentIndex(current ? int(current->getMode()) : 0);
        probability->setValue(current ? current->getDefaultProbablity() : 0);
        output->setCurrentIndex(current ? int(current->getAuxAlertMode()) : 0);
        input->setCurrentIndex(current ? int(current->getReleaseMode()) : 0);
        timer->setValue(relayTime());
        showing = false;
    }

    void onConfigSelected() override
    {
        suppressExceptionUpdates = true;
        exceptionsModel->clearChecked();
        for (const auto& rule :
             config ? config->getRules(Current) : QList<std::shared_ptr<db::BagcheckRuleAbstract>>()) {
            if (const auto group = std::dynamic_pointer_cast<db::BagcheckRuleExceptionGroup>(rule))
                exceptionsModel->setEntityChecked(group->getGroup(Current), true);
            else if (const auto user = std::dynamic_pointer_cast<db::BagcheckRuleExceptionUser>(rule))
                exceptionsModel->setEntityChecked(user->getUser(Current), true);
        }
        suppressExceptionUpdates = false;
    }

    void afterConfigSelected() override { updateInfoButtons(); }

    void setWarningsVisible(bool relayTimerShared, bool inputModeShared) override
    {
        warned = {relayTimerShared, inputModeShared};
        signalingModeWarningButton->setVisible(relayTimerShared);
        releaseModeWarningButton->setVisible(inputModeShared);
    }

    void applyConfigSettings() override
    {
        if (!masterReader)
            return;
        if (!getSelectedConfig()) {
            auto made =
                std::static_pointer_cast<db::BagcheckConfig>(entityManager->create(db::EntityType::BagcheckConfig));
            made->setName(masterReader->getDerivedName());
            made->setReader(masterReader);
        }
        config = getSelectedConfig();
        config->setMode(db::intToBagcheckConfigMode(mode->currentIndex()));
        config->setDefaultProbablity(probability->value());
        config->setAuxAlertMode(db::intToBagcheckConfigAuxAlertMode(output->currentIndex()));
        config->setReleaseMode(db::intToAuxInputValue(input->currentIndex()));
        smartToolBar->updateToolBar();
    }

private:
    QComboBox* combo(const QStringList& texts)
    {
        auto* box = new QComboBox(this);
        box->addItems(texts);
        return box;
    }

    void formChanged()
    {
        if (showing || !isEditing())
            return;
        applyConfigSettings();
        updateInfoButtons();
        // Another relay shows its own time.
        showing = true;
        timer->setValue(relayTime());
        showing = false;
    }

    // The relay the configuration signals on: its setting on the controller,
    // or null.
    std::pair<std::shared_ptr<db::ACU>, int> alertRelay() const
    {
        const auto current = getSelectedConfig();
        const auto acu = masterReader && current ? masterReader->getAcu(Current) : nullptr;
        const int relay = current ? int(current->getAuxAlertMode()) : 0;
        return {relay ? acu : nullptr, relay};
    }

    // Bits 16-31 of the relay's setting: its time in 100 ms.
    int relayTime() const
    {
        const auto [acu, relay] = alertRelay();
        if (!acu)
            return 0;
        return int(quint32(relay == 1 ? acu->getAuxRelay1Config() : acu->getAuxRelay2Config()) >> 16) * 100;
    }

    void timerChanged(int ms)
    {
        const auto [acu, relay] = alertRelay();
        if (showing || !isEditing() || !acu)
            return;
        const auto timed = [ms](int setting) { return (setting & 0xFFFF) | ((ms / 100) << 16); };
        if (relay == 1)
            acu->setAuxRelay1Config(timed(acu->getAuxRelay1Config()));
        else
            acu->setAuxRelay2Config(timed(acu->getAuxRelay2Config()));
    }

    bool showing = false;
};

} // namespace fixtures
