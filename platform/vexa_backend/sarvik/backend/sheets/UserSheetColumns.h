#pragma once

#include "sarvik/common/Field.h"
#include "sarvik/common/dto/ExportFormats.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

namespace sarvik::db {
class User;
}

namespace sarvik::backend {

// The columns of the users' spreadsheet: one per field of a user that an
// import may set, the department path and the card numbers. A header names
// its column in the document's language (the English text translated in
// the context "UserSpreadsheet"); a header in any of the program's
// languages is recognised. The PIN and the card numbers are columns only
// for operators who may see them.
class UserSheetColumns
{
public:
    enum class Kind { Id, Text, Integer, Boolean, DateTime, Date, Gender, Department, Cards };
    enum class Needs { Nothing, ViewCardNumbers, ViewUserPin };

    struct Column
    {
        const char* header; // English
        Kind kind;
        common::Field field; // of the user; unused for Id, Department and Cards
        std::function<void(db::User&, const QVariant&)> set; // a parsed value
        Needs needs = Needs::Nothing;
        double width = 16;

        bool isField() const { return kind != Kind::Id && kind != Kind::Department && kind != Kind::Cards; }
    };

    // Which privileges the operator holds (level 1 or more).
    struct Viewer
    {
        bool cardNumbers = false;
        bool pin = false;
    };

    static const QString Context;

    // In the document's order; the id first.
    static QList<Column> visibleTo(const Viewer& viewer);
    static QString headerIn(const Column& column, const QString& language);
    // The program's language keys, English first.
    static QStringList languages();
    // The language key an export is written in: the given one, or the
    // operator's interface language when none or "detect" is given.
    static QString exportLanguage(const common::ExportFormats& formats);

    // The user's value of a field column as a cell holds it: text, number,
    // boolean, date-time or date (invalid for none); genders as their
    // description in the language.
    static QVariant cellValue(const Column& column, const db::User& user, const QString& language);
    // The stored value of a field column in the form parse gives.
    static QVariant storedValue(const Column& column, const db::User& user);
    // A cell's value for a field column or the id: the value to store, or
    // nothing when the cell cannot be one. An empty boolean cell gives an
    // invalid QVariant: the field is left as it is.
    static std::optional<QVariant> parse(const Column& column, const QVariant& cell,
                                         const common::ExportFormats& formats, bool date1904);
    static bool sameValue(const Column& column, const QVariant& a, const QVariant& b);
    // A cell as text: a text, or a number written out; nothing for a boolean.
    static std::optional<QString> textOf(const QVariant& cell);

    // The date-time pattern of the formats, or the program's; and its date part.
    static QString dateTimePattern(const common::ExportFormats& formats);
    static QString datePattern(const common::ExportFormats& formats);
    // The separator between card numbers in a cell.
    static QString cardSeparator(const common::ExportFormats& formats);
};

} // namespace sarvik::backend
