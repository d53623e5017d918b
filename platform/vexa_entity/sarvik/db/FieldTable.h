#pragma once

#include "sarvik/common/Field.h"

#include <QVariant>
#include <QVector>

namespace sarvik::db {

// The slots of one generated class: their initial values and their fields.
struct FieldTable
{
    QVector<QVariant> defaults;
    QVector<common::Field> fields;
};

} // namespace sarvik::db
