#pragma once

#include "porvane_client_core_export.h"

#include <QList>
#include <QMetaObject>
#include <QPair>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLayout;
class QPushButton;

namespace sarvik::client {

namespace core {
class IAdminPreferenceCache;
}

namespace Ui {
class TablePager;
}

// The navigation strip under a long table: the item count, a row of page
// sizes, the range on screen and buttons for the neighbouring, first and
// last pages. The page size the operator picks is kept as a view preference
// under a key the table's owner chooses. Created inside a session only.
// Where the strip is narrower than its one row, the page buttons go to a
// second row with the previous and next buttons, so that every text stays
// whole.
class PORVANE_CLIENT_CORE_EXPORT TablePager : public QWidget
{
    Q_OBJECT

public:
    // The page size is kept in the operator's preferences.
    explicit TablePager(std::shared_ptr<core::IAdminPreferenceCache> preferenceCache, QWidget* parent = nullptr);
    ~TablePager() override;

    // The word of the table's items, shown after the count: "12 users".
    void setItemText(const QString& word);
    // The count with the word of the table's items, for a number of them:
    // a counted text, [](int n) { return tr("%n event(s)", nullptr, n); }.
    using CountText = std::function<QString(int)>;
    void setItemText(CountText text);
    void setMinPageSize(int size);
    void setMaxPageSize(int size);
    void setNeighbours(int neighbours);
    void setStepsInPeriod(int steps);
    // Takes effect at the next rebuild.
    void setBase(int base);

    // Throws std::runtime_error unless 1 <= page <= getPages(). An empty
    // pager has one page, which starts at offset 0.
    void setCurrentPage(int page);
    void setCurrentPageSize(int size);
    void hintCurrentPage(int page);
    // Applies the offered size that best fits the wish.
    void hintCurrentPageSize(int size);
    void connectPreference(const QString& key);

    // The rows to fetch and their 0-based offset for the page on screen: at
    // least one page from offset 0 while the pager is empty.
    QPair<int, int> getLimit() const;
    int getPageOfItem(int index) const;
    // The first and last index of the page on screen, as currentPageChanged
    // tells them; an empty page is 0 to -1.
    int getCurrentIndexMin() const;
    int getCurrentIndexMax() const;

    int getBase() const { return base; }
    int getMinPageSize() const { return minPageSize; }
    int getMaxPageSize() const { return maxPageSize; }
    int getStepsInPeriod() const { return stepsInPeriod; }
    int getNeighbours() const { return neighbours; }
    int getItemCount() const { return itemCount; }
    int getPages() const { return pages; }
    int getCurrentPage() const { return currentPage; }
    int getCurrentPageSize() const { return currentPageSize; }
    int getDesiredPageSize() const { return desiredPageSize; }
    int getCurrentRangeMin() const { return currentRangeMin; }
    int getCurrentRangeMax() const { return currentRangeMax; }
    // The word given to setItemText; for a counted text, the count as the strip shows it.
    QString getItemText() const { return itemWord ? *itemWord : itemText(itemCount); }

public Q_SLOTS:
    void setItemCount(int count);

Q_SIGNALS:
    void currentPageChanged(int indexMin, int indexMax);
    void currentPageSizeChanged(int size);

protected:
    bool event(QEvent* event) override;

private:
    // One row where it fits the strip's width, otherwise two.
    void arrangeRows();
    void configUi();
    void showZeroState(bool movedToFirstPage);
    QList<int> offeredPageSizes() const;
    void buildPageSizeButtons();
    void setPageSizesFontRegular();
    QPushButton* addPageButton(QLayout* layout, int page);
    void setLinkStyle(QWidget* widget, bool bold);
    static int pageCount(int items, int pageSize);

    Ui::TablePager* ui;
    std::shared_ptr<core::IAdminPreferenceCache> preferenceCache;
    QList<int> pageSizes;
    int base = 10;
    int minPageSize = 25;
    int maxPageSize = 5000;
    int stepsInPeriod = 2;
    int neighbours = 2;
    int itemCount = 0;
    int pages = 0;
    int currentPage = 1;
    int currentPageSize = 50;
    int desiredPageSize = 50;
    int currentRangeMin = 0;
    int currentRangeMax = 0;
    CountText itemText = [](int n) { return tr("%n item(s)", nullptr, n); };
    std::optional<QString> itemWord;
    bool signalsEnabled = true;
    bool twoRows = false;
    QString preferenceKey;
    QMetaObject::Connection preferenceConnection;
};

} // namespace sarvik::client
