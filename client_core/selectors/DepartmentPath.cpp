/*
 * Writes a department's position as a slash-separated path and checks whether a given text has the
 * form of such a path. The check looks at the form alone and does not look any department up.
 */
#include "selectors/DepartmentPath.h"

#include "selectors/DepartmentUserSelectorModel.h"

#include "sarvik/common/RegexValidation.h"
#include "sarvik/db/Department.h"

#include <QStringList>

#include <algorithm>

namespace sarvik::client {

const QString DepartmentPath::separator = QStringLiteral("/");

QString DepartmentPath::getDepartmentFullPath(const std::shared_ptr<db::Department>& department)
{
    Q_ASSERT(department);
    QStringList names;
    // ancestry() yields the nearest department first, so prepending puts the topmost name in
    // front.
    for (const auto& level : core::DepartmentUserSelectorModel::ancestry(department))
        names.prepend(level->getName());
    return names.join(separator);
}

bool DepartmentPath::validateDepartmentFullPath(QString path)
{
    if (path.isEmpty())
        return false;
    if (path == QLatin1String("-"))
        return true;
    // A copy: matching keeps state in the expression.
    QRegExp identifier = common::RegexValidation::REGEX_IDENTIFIER_3_50;
    // Empty parts are kept so that "IT//Support" is tested as three names, the middle one empty,
    // and not as two.
    const QStringList names = path.split(separator, Qt::KeepEmptyParts);
    return std::all_of(names.begin(), names.end(),
                       [&identifier](const QString& name) { return identifier.exactMatch(name); });
}

} // namespace sarvik::client
