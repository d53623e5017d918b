#pragma once

#include "vexa_common_export.h"

#include <QList>
#include <QString>

#include <typeinfo>

namespace sarvik::common {

// A method's rule as its service description states it, as data: @none,
// @session, @page(<page interface>,<level>), @special(<special privilege>,
// <level>), @any(<rule>,...) or @custom (a backend hook decides).
struct MethodRule
{
    enum class Kind { None, Session, Page, Special, Any, Custom };

    Kind kind = Kind::Session;
    // The page interface's bare name (also its privilege key) or the special
    // privilege's name.
    QString name;
    // 1 to read, 2 for full access.
    int level = 0;
    QList<MethodRule> anyOf;

    bool isCustom() const { return kind == Kind::Custom; }
};

// One method line of a service description.
struct MethodEntry
{
    enum class Kind { Task, Sync, Refused, RefusedTask };

    QString methodName;
    Kind kind = Kind::Task;
    // The type of the method's tag; none for sync and refused methods.
    const std::type_info* tag = nullptr;
    bool hasRule = false;
    MethodRule rule;
    // Why the rule is what it is: the comment on the line, else the comment
    // lines above the run of method lines it stands in.
    QString comment;
};

struct ServiceMethodTable
{
    QString serviceName;
    QList<MethodEntry> methods;
};

// Every service that has rules, in the order of their names, each with its
// methods in declaration order. Generated from the service descriptions.
VEXA_COMMON_EXPORT const QList<ServiceMethodTable>& serviceMethodTables();

} // namespace sarvik::common
