/*
 * Stands in for the modal rules dialog without showing a window: exec settles the outcome at once
 * from the static answer and writes it into the rule from the arguments, or into one it creates
 * through the entity manager. Both statics are shared by all instances, so answer has to be set
 * before the dialog is opened, and titles tells afterwards which openings took place.
 */
#pragma once

#include "entitymanager/EntityManager.h"

#include "sarvik/common/ui/IBagcheckRulesDialog.h"
#include "sarvik/common/ui/ITypedDialogBase.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/BagcheckRuleCheckGroup.h"

#include <QDialog>
#include <QStringList>

#include <optional>

namespace fixtures {

// The bag-check page test's rules dialog: what answer says goes into the
// rule, and the dialog is accepted; without an answer it is cancelled.
class BagcheckRulesDialog : public QDialog,
                            public sarvik::common::ITypedDialogBase<sarvik::common::IBagcheckRulesDialog,
                                                                    sarvik::common::details::IBagcheckRulesDialogMeta>
{
public:
    struct Answer
    {
        QString name;
        int level;
        QStringList groups;
    };

    explicit BagcheckRulesDialog(sarvik::common::IBagcheckRulesDialog::Arguments args) : arguments(std::move(args)) {}
    void initialize() override { emit signalObject()->initializationFinished(); }
    QDialog* dialog() override { return this; }
    void setWindowFocus() override {}
    bool hasChanges() const override { return false; }
    bool hasInvalidChanges() override { return false; }
    void notifyChanged() override {}
    void clearChanged() override {}
    int getRuleId() const override { return ruleId; }

    int exec() override
    {
        // Noted before the answer is looked at, so a cancelled opening counts as well.
        titles << windowTitle();
        if (!answer)
            return QDialog::Rejected;
        // The binding copies the arguments, so a rule created below is assigned to the copy and
        // the member stays as it was.
        auto [manager, config, rule, parent] = arguments;
        if (!rule) {
            rule = std::static_pointer_cast<sarvik::db::BagcheckRuleCheckGroup>(
                manager->create(sarvik::db::EntityType::BagcheckRuleCheckGroup));
            rule->setConfig(config);
        }
        rule->setName(answer->name);
        rule->setProbablity(answer->level);
        // Cleared first, so an edited rule ends up with the answer's groups alone. A name in the
        // answer that no group bears is passed over.
        rule->clearGroups();
        for (const auto& group : manager->getAll<sarvik::db::AccessGroup>(sarvik::common::EntityQueryMethod::Current)) {
            if (answer->groups.contains(group->getName()))
                rule->addGroup(group);
        }
        ruleId = rule->getId();
        return QDialog::Accepted;
    }

    sarvik::common::IBagcheckRulesDialog::Arguments arguments;
    // Stays 0 until exec has accepted.
    int ruleId = 0;
    static inline std::optional<Answer> answer;
    static inline QStringList titles;
};

} // namespace fixtures
