/*
 * Checks a line edit's whole text against a replaceable regular expression, through the base
 * class's validate(), which calls doValidation() and records the outcome.
 */
#include "validation/RegexValidationRule.h"

#include <QLineEdit>

namespace sarvik::client {

RegexValidationRule::RegexValidationRule(QLineEdit* lineEdit, const QRegExp& regex, bool simplify,
                                         const QString& fixedMessage, bool autoValidate, int importance)
    : ValidationRule(fixedMessage, autoValidate, importance), lineEdit(lineEdit), regex(regex), simplify(simplify)
{
    Q_ASSERT(lineEdit);
    affectWidget(lineEdit);
}

RegexValidationRule::~RegexValidationRule() = default;

bool RegexValidationRule::doValidation()
{
    const QString text = lineEdit->text();
    // With simplify, the text "  12   34 " is matched as "12 34".
    return regex.exactMatch(simplify ? text.simplified() : text);
}

QLineEdit* RegexValidationRule::getQwLineEdit() const
{
    return lineEdit;
}

QRegExp RegexValidationRule::getRegex() const
{
    return regex;
}

void RegexValidationRule::setRegex(const QRegExp& regex)
{
    // Nothing is checked here; the recorded state stands until the next validate().
    this->regex = regex;
}

} // namespace sarvik::client
