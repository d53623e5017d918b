#pragma once

#include "Schema.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace vexagen {

// A type as a description file writes it: a name (possibly "A::B" or
// "unsigned int") with template arguments.
struct ApiType
{
    QString name;
    QList<ApiType> args;

    bool isVoid() const { return name == QLatin1String("void") && args.isEmpty(); }
    QString text() const
    {
        if (args.isEmpty())
            return name;
        QStringList parts;
        for (const ApiType& arg : args)
            parts << arg.text();
        return name + QLatin1Char('<') + parts.join(QStringLiteral(", ")) + QLatin1Char('>');
    }
};

struct ApiParam
{
    ApiType type;
    QString name;
};

// Who may call a method: @none, @session, @page(I…Page,level),
// @special(Name,level), @any(rule,…) or @custom (decided by the backend).
struct ApiAuth
{
    enum class Kind { None, Session, Page, Special, Any, Custom };
    Kind kind = Kind::Session;
    QString name; // page interface or special privilege
    int level = 0;
    QList<ApiAuth> anyOf;
};

struct ApiMethod
{
    enum class Kind { Task, Sync, Refused, RefusedTask };
    Kind kind = Kind::Task;
    QString name;
    QList<ApiParam> params;
    ApiType result; // "void" for untyped tasks and refused methods
    QString tagSuffix; // explicit tag=, else derived when the service is resolved
    bool hasAuth = false;
    ApiAuth auth;
    // Why the rule is what it is: the comment on the method's line, else the
    // comment lines above the run of method lines it stands in.
    QString comment;
    SourcePos pos;

    bool isTask() const { return kind == Kind::Task || kind == Kind::RefusedTask; }
};

struct ApiSignal
{
    QString name;
    QList<ApiParam> params;
    SourcePos pos;
};

struct ApiService
{
    QString name;
    QString interfaceName; // I<name> unless interface= names another class
    bool plain = false;
    QList<ApiSignal> signalList;
    QList<ApiMethod> methods;
    SourcePos pos;

    QString metaName() const { return interfaceName + QStringLiteral("Meta"); }
    QString authorizatorName() const { return interfaceName + QStringLiteral("Authorizator"); }
    // Tasks own one slot each, in file order; plain services have none.
    QList<const ApiMethod*> slotMethods() const
    {
        QList<const ApiMethod*> out;
        for (const ApiMethod& method : methods) {
            if (!plain && method.isTask())
                out << &method;
        }
        return out;
    }
    QString tagName(const ApiMethod& method) const { return name + QLatin1Char('_') + method.tagSuffix; }
};

} // namespace vexagen
