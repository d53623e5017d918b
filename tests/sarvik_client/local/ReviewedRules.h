#pragma once

#include "sarvik/common/ServiceMethodTable.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

// The rules of the service methods as someone reviewed them, read from a file
// kept beside the tests: one line "<Service>::<method> <rule>" a method, the
// rule written as the service descriptions write it, overloads in their
// order; "#" starts a comment. The authorization tests take their expected
// outcomes from here, not from the generated table, so that a rule relaxed in
// a description fails them until the file is changed as well.
class ReviewedRules
{
public:
    // Empty, with the reason in error, when the file cannot be read or a line
    // is malformed.
    static ReviewedRules read(const QString& path, QString* error);

    // The rule of the method's overload (0 for the first).
    std::optional<sarvik::common::MethodRule> ruleOf(const QString& method, int overload = 0) const;
    // What the generated tables and the file disagree on, one line each,
    // saying what to do.
    QStringList differences(const QList<sarvik::common::ServiceMethodTable>& tables) const;

    // "@page(IUsersPage,1)" and the like, as the descriptions write rules.
    static QString textOf(const sarvik::common::MethodRule& rule);
    // Nothing for a text that is not a rule.
    static std::optional<sarvik::common::MethodRule> parse(const QString& text);

private:
    QString _path;
    // By "<Service>::<method>", the overloads in order.
    QMap<QString, QList<sarvik::common::MethodRule>> _rules;
};
