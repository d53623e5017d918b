#pragma once

#include <Qt>

namespace sarvik::client {

// Item data roles shared by the entity models, their columns and delegates.
// Some values carry two names: the same slot read by different families.
enum CustomRoles : int {
    EntityIdRole = Qt::UserRole + 1,
    EntityTypeRole = Qt::UserRole + 2,
    IconPathRole = Qt::UserRole + 3,
    FilterRole = Qt::UserRole + 5,
    EntityIdTextRole = Qt::UserRole + 8,
    EntityKeyRole = Qt::UserRole + 9,
    // Whether a column sorts on a header click (read from any row).
    ColumnSortableRole = Qt::UserRole + 10,
    ValueIdRole = Qt::UserRole + 11,
    ColumnEntityIdRole = Qt::UserRole + 11,
    ColumnEntityTypeRole = Qt::UserRole + 12,
    InfoTextRole = Qt::UserRole + 13,
    InfoTooltipRole = Qt::UserRole + 13,
    CommentRole = Qt::UserRole + 13,
    ExitReaderRole = Qt::UserRole + 15,
    UserCardUserIdRole = Qt::UserRole + 16,
    RowMarkerColorRole = Qt::UserRole + 18,
    UserCardNameRole = Qt::UserRole + 25,
    UserCardAccessGroupRole = Qt::UserRole + 26,
    UserCardDepartmentRole = Qt::UserRole + 27,
    UserCardCompanyRole = Qt::UserRole + 29,
    SorterRole = Qt::UserRole + 31,
    WarningTextRole = Qt::UserRole + 54,
    WarningTooltipRole = Qt::UserRole + 54,
    IndicatorColorRole = Qt::UserRole + 58,
    IndicatorSizeRole = Qt::UserRole + 59,
    IndicatorPopupTextRole = Qt::UserRole + 60,
    IndicatorPopupWidthRole = Qt::UserRole + 61,
    IndicatorPopupHeightRole = Qt::UserRole + 62,
    // A QStringList: the names besides its display text that find the entity.
    SearchNamesRole = Qt::UserRole + 70,
    // The text a search field matches: the display text and the search names.
    SearchTextRole = Qt::UserRole + 71,
};

static_assert(EntityIdRole == 257 && ValueIdRole == 267 && InfoTextRole == 269 && SorterRole == 287
                  && WarningTextRole == 310 && IndicatorPopupHeightRole == 318,
              "stored and shared role numbers");

} // namespace sarvik::client
