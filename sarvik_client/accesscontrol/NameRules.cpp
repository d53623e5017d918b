/*
 * Puts two checks on one name field, both with the same message and the same pattern, the second
 * letting an empty name pass.
 */
#include "accesscontrol/NameRules.h"

#include "validation/CustomValidationRule.h"
#include "validation/RegexValidationRule.h"
#include "validation/Validator.h"

#include "sarvik/common/RegexValidation.h"

#include <QLineEdit>

namespace sarvik::client {

void addNameRules(Validator* validator, QLineEdit* name, const QString& invalid)
{
    Q_ASSERT(validator && name);
    validator->addValidationRule(std::make_shared<RegexValidationRule>(
        name, common::RegexValidation::REGEX_IDENTIFIER_3_50, true, invalid, false, 0));
    validator->addValidationRule(std::make_shared<CustomValidationRule>(
        name,
        [name] {
            // The text is tested with outer blanks cut and inner runs reduced to one space, so a
            // field of blanks only counts as empty. The lambda keeps the bare pointer, so the
            // field must outlive the rule.
            QRegExp rule = common::RegexValidation::REGEX_IDENTIFIER_3_50;
            const QString text = name->text().simplified();
            return text.isEmpty() || rule.exactMatch(text);
        },
        invalid, true, 0));
}

} // namespace sarvik::client
