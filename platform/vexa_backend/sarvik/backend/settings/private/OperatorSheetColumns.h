#pragma once

#include "sarvik/backend/sheets/UserSheetColumns.h"
#include "sarvik/common/Field.h"

#include <QList>
#include <QString>

namespace sarvik::db {
class Administrator;
}

namespace sarvik::backend {

// The columns of the operators' spreadsheet, in the document's order. A
// header names its column in the document's language (the English text
// translated in the context "OperatorSpreadsheet"). Passwords never travel
// in a sheet: new operators get one by a reset or from an administrator.
class OperatorSheetColumns
{
public:
    enum class Kind { Username, Text, Group, Boolean };

    struct Column
    {
        const char* header; // English
        Kind kind;
        common::Field field; // of the operator; unused for Group
        double width = 18;
        void (*set)(db::Administrator&, const QVariant&) = nullptr; // a parsed value; none for Group
    };

    static const QString Context;

    static const QList<Column>& all();
    static QString headerIn(const Column& column, const QString& language);
    // The users' column of the same kind, whose parsing the operators' cells share.
    static UserSheetColumns::Column asUserColumn(const Column& column);
    // A boolean as the sheet writes it: "Yes" or "No" in the language.
    static QString booleanText(bool value, const QString& language);
};

} // namespace sarvik::backend
