#pragma once

// The entries of a page's filter selectors, found by the wrapper frame that
// holds each selector.

#include "models/CheckableEntityModel.h"
#include "selectors/EntitySelector.h"

#include <QDebug>
#include <QFrame>
#include <QModelIndex>
#include <QRegularExpression>
#include <QString>
#include <QWidget>

namespace fixtures {

// An entry's name, without the count group entries carry.
inline QString filterEntryName(const QModelIndex& index)
{
    static const QRegularExpression count(QStringLiteral(" \\([^()]*\\)$"));
    return index.data().toString().remove(count);
}

inline sarvik::client::core::CheckableEntityModel* filterIn(QWidget* page, const QString& wrapper)
{
    auto* frame = page->findChild<QFrame*>(wrapper);
    auto* selector = frame ? frame->findChild<sarvik::client::core::EntitySelector*>() : nullptr;
    return selector ? selector->model() : nullptr;
}

// Checks the entry of that name in the wrapper's selector; false when it offers none.
inline bool checkFilterEntry(QWidget* page, const QString& wrapper, const QString& text)
{
    auto* model = filterIn(page, wrapper);
    if (!model)
        return false;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        if (filterEntryName(index) == text) {
            model->setChecked(index, true);
            return true;
        }
    }
    qWarning() << "Not offered:" << text << "in" << wrapper;
    return false;
}

} // namespace fixtures
