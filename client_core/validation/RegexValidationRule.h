#pragma once

#include "validation/ValidationRule.h"

#include <QRegExp>

class QLineEdit;

namespace sarvik::client {

// A line edit's whole text must match a regular expression.
class PORVANE_CLIENT_CORE_EXPORT RegexValidationRule : public ValidationRule
{
    Q_OBJECT

public:
    // With simplify, the text is matched with its ends trimmed and each inner
    // run of white space made one space.
    RegexValidationRule(QLineEdit* lineEdit, const QRegExp& regex, bool simplify, const QString& fixedMessage,
                        bool autoValidate, int importance);
    ~RegexValidationRule() override;

    bool doValidation() override;
    QLineEdit* getQwLineEdit() const;
    QRegExp getRegex() const;
    void setRegex(const QRegExp& regex);

private:
    QLineEdit* lineEdit;
    QRegExp regex;
    bool simplify;
};

} // namespace sarvik::client
