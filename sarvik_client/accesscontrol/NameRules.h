#pragma once

#include <QString>

class QLineEdit;

namespace sarvik::client {

class Validator;

// The rules of a name field of 3 to 50 identifier characters: the pattern
// decides on OK, and while typing only a name that is not empty is flagged.
void addNameRules(Validator* validator, QLineEdit* name, const QString& invalid);

} // namespace sarvik::client
