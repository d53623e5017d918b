/*
 * Shows a long list in pages: turns an item count and a page size into page numbers, a shown range
 * and the offset to fetch. The setters for the count, texts, size bounds, neighbours and steps
 * store their value and go through configUi, which rebuilds the size buttons, applies the wished
 * size and ends in setCurrentPage or showZeroState. setCurrentPage works out the range and emits
 * currentPageChanged; setCurrentPageSize emits currentPageSizeChanged and then goes the same way.
 * signalsEnabled mutes both signals during the inner steps of a rebuild. The range is kept 1-based
 * and handed out as 0-based indexes.
 */
#include "widgets/TablePager.h"

#include "helpers/uihelper.h"
#include "session/IAdminPreferenceCache.h"

#include "ui_TablePager.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <stdexcept>

namespace sarvik::client {

namespace {

const char* const TypeProperty = "type";

} // namespace

TablePager::TablePager(std::shared_ptr<core::IAdminPreferenceCache> preferenceCache, QWidget* parent)
    : QWidget(parent), ui(new Ui::TablePager), preferenceCache(std::move(preferenceCache))
{
    ui->setupUi(this);
    // The count's text holds its word, worded for the number.
    ui->label_6->hide();
    ui->itemsLabel->hide();
    for (QPushButton* button : {ui->prevButton, ui->nextButton, ui->firstButton, ui->lastButton})
        setLinkStyle(button, false);
    // The second row's gap between the previous button and the page buttons;
    // alone it takes no height.
    ui->wrappedRowLayout->addStretch();
    connect(ui->firstButton, &QPushButton::clicked, this, [this] {
        if (pages >= 1)
            setCurrentPage(1);
    });
    connect(ui->lastButton, &QPushButton::clicked, this, [this] {
        if (pages >= 1)
            setCurrentPage(pages);
    });
    connect(ui->prevButton, &QPushButton::clicked, this, [this] {
        if (currentPage > 1)
            setCurrentPage(currentPage - 1);
    });
    connect(ui->nextButton, &QPushButton::clicked, this, [this] {
        if (currentPage < pages)
            setCurrentPage(currentPage + 1);
    });
    // Comes after setupUi, whose widgets it fills; with no items yet it shows the zero state and
    // emits nothing.
    configUi();
}

TablePager::~TablePager()
{
    delete ui;
}

bool TablePager::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    // A layout request comes after every change of a text or a button.
    if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)
        arrangeRows();
    return handled;
}

void TablePager::arrangeRows()
{
    // Both rows' spacing is 0 and the gaps shrink to nothing: their least
    // widths add up to the one row's, however the items stand now.
    const int oneRow = ui->horizontalLayout->minimumSize().width() + ui->wrappedRowLayout->minimumSize().width();
    const bool wrap = oneRow > width();
    // Moving items posts another layout request, which leads back here; the sum is the same in
    // both arrangements, so the second pass stops at this test.
    if (wrap == twoRows)
        return;
    twoRows = wrap;
    QBoxLayout* from = wrap ? ui->horizontalLayout : ui->wrappedRowLayout;
    QBoxLayout* to = wrap ? ui->wrappedRowLayout : ui->horizontalLayout;
    // The previous button goes to the front and the others are appended in reading order; in the
    // second row this leaves the constructor's stretch between them.
    from->removeWidget(ui->prevButton);
    to->insertWidget(0, ui->prevButton);
    for (QWidget* widget : {static_cast<QWidget*>(ui->label_4), static_cast<QWidget*>(ui->label_5),
                            static_cast<QWidget*>(ui->nextButton)})
        from->removeWidget(widget);
    from->removeItem(ui->pagerLayout);
    // addLayout refuses a layout that still has a parent, so it is detached first.
    ui->pagerLayout->setParent(nullptr);
    to->addWidget(ui->label_4);
    to->addLayout(ui->pagerLayout);
    to->addWidget(ui->label_5);
    to->addWidget(ui->nextButton);
}

// Rounds up, with at least one page: 101 items at 50 a page give 150 / 50 = 3, and 0 items give 49
// / 50 = 0, raised to 1. The page size must not be 0.
int TablePager::pageCount(int items, int pageSize)
{
    return std::max(1, (items + pageSize - 1) / pageSize);
}

void TablePager::setLinkStyle(QWidget* widget, bool bold)
{
    uihelper::setStyleProperty(widget, TypeProperty, bold ? QStringLiteral("boldlink") : QStringLiteral("blacklink"),
                               true);
}

void TablePager::setItemCount(int count)
{
    // An unchanged count causes no rebuild and no signal, so TablePagerProxyModel can report its
    // count at each layout change.
    if (count == itemCount)
        return;
    itemCount = count;
    configUi();
}

void TablePager::setItemText(const QString& word)
{
    itemWord = word;
    // QString, not the builder: it would keep the number it joins after returning.
    itemText = [word](int n) -> QString { return QString::number(n) + QLatin1Char(' ') + word; };
    configUi();
}

void TablePager::setItemText(CountText text)
{
    // Without a word, getItemText falls back to the counted text.
    itemWord.reset();
    itemText = std::move(text);
    configUi();
}

void TablePager::setMinPageSize(int size)
{
    if (size <= 0)
        throw std::runtime_error("0 or negative minimum page size");
    minPageSize = size;
    // Stays in force only if the rebuild finds no size to offer. Otherwise configUi applies the
    // wish again: a minimum of 10 with the wish 50 still shows 50 a page.
    currentPageSize = size;
    configUi();
}

void TablePager::setMaxPageSize(int size)
{
    // A maximum below the minimum leaves no size to offer, and the minimum set here then remains
    // the page size.
    currentPageSize = minPageSize;
    maxPageSize = size;
    configUi();
}

void TablePager::setNeighbours(int count)
{
    neighbours = count;
    configUi();
}

void TablePager::setStepsInPeriod(int steps)
{
    if (steps <= 0)
        throw std::runtime_error("0 or negative steps in period");
    // The steps are checked against the base in force, so a larger base has to be set first: with
    // the base 10, 9 steps pass and 10 throw.
    if (steps >= base)
        throw std::runtime_error("steps ion period greather then base");
    stepsInPeriod = steps;
    configUi();
}

void TablePager::setBase(int value)
{
    // With a base of 1, d in offeredPageSizes could never reach a minimum of 2 or more, and its
    // loop would not end.
    if (value < 2)
        throw std::runtime_error("base is less than 2");
    base = value;
    if (stepsInPeriod > base)
        stepsInPeriod = 1;
}

// An empty pager shows its one page, which starts at offset 0; callers that
// were shown a later page hear that they are back on the first.
void TablePager::showZeroState(bool movedToFirstPage)
{
    for (QWidget* widget : {static_cast<QWidget*>(ui->firstDots), static_cast<QWidget*>(ui->lastDots),
                            static_cast<QWidget*>(ui->firstButton), static_cast<QWidget*>(ui->lastButton),
                            static_cast<QWidget*>(ui->prevButton), static_cast<QWidget*>(ui->nextButton)})
        widget->hide();
    currentPage = 1;
    currentRangeMin = 0;
    currentRangeMax = 0;
    ui->currentLabel->setText(QStringLiteral("1"));
    ui->fromToLabel->setText(QStringLiteral("0"));
    uihelper::clearLayout(ui->prevNeighbourLayout);
    uihelper::clearLayout(ui->nextNeighbourLayout);
    uihelper::clearLayout(ui->pageSizeLayout);
    ui->pageSizeLayout->addWidget(new QLabel(QStringLiteral("0"), this));
    ui->itemCountLabel->setText(itemText(0));
    if (movedToFirstPage && signalsEnabled)
        emit currentPageChanged(getCurrentIndexMin(), getCurrentIndexMax());
}

QList<int> TablePager::offeredPageSizes() const
{
    // Sizes run min, then i * d / steps for i = 1..steps over the powers d
    // of the base, up to the first size that holds every item and is not
    // below the wish.
    int d = 1;
    // Raises d to the first power of the base that is not below the minimum: 100 for a minimum of
    // 25 and the base 10. A minimum of 1 keeps d at 1.
    if (minPageSize >= 2) {
        do
            d *= base;
        while (d < minPageSize);
    }
    int i = 1;
    // Looks for the first step above the minimum, so that the minimum is not offered twice. With d
    // = 100 and 2 steps, i = 1 gives 50, which is above 25 at once.
    while ((i * d) / stepsInPeriod <= minPageSize)
        ++i;
    // One step back, because the loop below advances i before it computes a size.
    --i;

    QList<int> sizes;
    int size = minPageSize;
    bool last = false;
    while (size <= maxPageSize && !last) {
        // The size that meets both conditions is still added before the loop ends. With the
        // defaults, 120 items and the wish 50 offer 25, 50, 100 and 500.
        last = size >= itemCount && size >= desiredPageSize;
        sizes.append(size);
        if (++i > stepsInPeriod) {
            i = 1;
            d *= base;
        }
        size = (i * d) / stepsInPeriod;
    }
    return sizes;
}

void TablePager::buildPageSizeButtons()
{
    for (const int size : qAsConst(pageSizes)) {
        auto* button = new QPushButton(QString::number(size), this);
        button->setObjectName(QStringLiteral("pageSizeButton%1").arg(size));
        setLinkStyle(button, false);
        ui->pageSizeLayout->addWidget(button);
        // Called directly, unlike the page buttons: setting the size restyles this row but does
        // not rebuild it, so the clicked button survives.
        connect(button, &QPushButton::clicked, this, [this, button, size] {
            setPageSizesFontRegular();
            setLinkStyle(button, true);
            // The wish has to be stored, since configUi applies it again at each rebuild and would
            // otherwise undo the click.
            desiredPageSize = size;
            setCurrentPageSize(size);
        });
    }
}

void TablePager::setPageSizesFontRegular()
{
    for (int index = 0; index < ui->pageSizeLayout->count(); ++index) {
        if (QWidget* widget = ui->pageSizeLayout->itemAt(index)->widget())
            setLinkStyle(widget, false);
    }
}

void TablePager::configUi()
{
    // Read before the size is applied: with no items, that step already resets the range to 0, and
    // the zero state could no longer tell that a later page was shown.
    const int shownFirst = currentRangeMin;
    pageSizes = offeredPageSizes();
    uihelper::clearLayout(ui->pageSizeLayout);
    if (itemCount > 0)
        buildPageSizeButtons();

    // Choosing the size while rebuilding is no choice of the operator's.
    signalsEnabled = false;
    hintCurrentPageSize(desiredPageSize);
    signalsEnabled = true;

    // Counted here too, because hintCurrentPageSize does nothing when no size is offered.
    pages = pageCount(itemCount, currentPageSize);
    if (itemCount == 0) {
        showZeroState(shownFirst > 1);
        return;
    }
    ui->itemCountLabel->setText(itemText(itemCount));
    int target = 1;
    if (pages == 1) {
        for (QWidget* widget : {static_cast<QWidget*>(ui->firstDots), static_cast<QWidget*>(ui->lastDots),
                                static_cast<QWidget*>(ui->firstButton), static_cast<QWidget*>(ui->lastButton),
                                static_cast<QWidget*>(ui->prevButton), static_cast<QWidget*>(ui->nextButton)})
            widget->hide();
        ui->currentLabel->setText(QStringLiteral("1"));
        ui->fromToLabel->setText(QStringLiteral("1-") + QString::number(itemCount));
    } else {
        ui->lastButton->setText(QString::number(pages));
        ui->lastButton->show();
        // The page that held the first item shown stays in view.
        target = std::clamp((currentRangeMin - 1) / currentPageSize + 1, 1, pages);
    }
    // The pass through hintCurrentPageSize was muted, so this call is the one that announces the
    // page, even if its number has not changed.
    setCurrentPage(target);
}

QPushButton* TablePager::addPageButton(QLayout* layout, int page)
{
    auto* button = new QPushButton(QString::number(page), this);
    setLinkStyle(button, false);
    layout->addWidget(button);
    // Queued: showing the page deletes the button that was clicked.
    connect(
        button, &QPushButton::clicked, this, [this, page] { setCurrentPage(page); }, Qt::QueuedConnection);
    return button;
}

void TablePager::setCurrentPage(int page)
{
    if (page < 1 || page > pages)
        throw std::runtime_error("tablePager: page out of range");
    currentPage = page;
    ui->currentLabel->setText(QString::number(page));
    // Dots appear only where a page is left out. With 2 neighbours, page 4 shows 2 and 3 next to
    // the first button and needs none; page 5 begins at 3 and skips 2.
    ui->firstDots->setVisible(page - neighbours > 2);
    ui->lastDots->setVisible(page + neighbours < pages - 1);

    uihelper::clearLayout(ui->prevNeighbourLayout);
    uihelper::clearLayout(ui->nextNeighbourLayout);
    // Pages 1 and the last have buttons of their own and are left out here. On page 5 of 10 with 2
    // neighbours, this adds 3 and 4 before and 6 and 7 after.
    for (int i = 0; i < neighbours; ++i) {
        const int before = page - neighbours + i;
        if (before > 1)
            addPageButton(ui->prevNeighbourLayout, before);
        const int after = page + i + 1;
        if (after < pages)
            addPageButton(ui->nextNeighbourLayout, after);
    }
    ui->prevButton->setVisible(page > 1);
    ui->firstButton->setVisible(page > 1);
    ui->nextButton->setVisible(page < pages);
    ui->lastButton->setVisible(page < pages);

    if (itemCount == 0) {
        currentRangeMin = 0;
        currentRangeMax = 0;
    } else {
        // Worked out in 64 bits, as the product can exceed an int. Page 3 at 50 a page starts at
        // 101; with 120 items the end is cut from 150 to 120, so the indexes sent are 100 and 119.
        const qint64 first = qint64(page - 1) * currentPageSize + 1;
        currentRangeMin = (first < 1 || first > std::numeric_limits<int>::max()) ? 1 : int(first);
        currentRangeMax = int(std::min<qint64>(qint64(currentRangeMin) + currentPageSize - 1, itemCount));
    }
    ui->fromToLabel->setText(itemCount == 0 ? QStringLiteral("0")
                                            : QString::number(currentRangeMin) + QLatin1Char('-')
                                     + QString::number(currentRangeMax));
    // Sent last, so that listeners who ask the pager back find the new page and range in place.
    if (signalsEnabled)
        emit currentPageChanged(getCurrentIndexMin(), getCurrentIndexMax());
}

void TablePager::setCurrentPageSize(int size)
{
    Q_ASSERT(size > 0);
    setPageSizesFontRegular();
    // The buttons stand in the order of pageSizes, so a size's position finds its button. In an
    // empty pager the first place can hold the "0" label, which the cast below passes over.
    const int index = pageSizes.indexOf(size);
    // An empty pager shows no size buttons, only its "0".
    if (index >= 0) {
        if (QLayoutItem* item = ui->pageSizeLayout->itemAt(index); item && qobject_cast<QPushButton*>(item->widget()))
            setLinkStyle(item->widget(), true);
    }
    // The wish is left alone, so a size set from code gives way to the wish at the next rebuild.
    currentPageSize = size;
    pages = pageCount(itemCount, size);
    ui->lastButton->setText(QString::number(pages));
    // The range still belongs to the old size here; it is brought in line by setCurrentPage below,
    // before currentPageChanged goes out.
    if (signalsEnabled)
        emit currentPageSizeChanged(size);
    // Keeps the first item shown on screen: from item 101, a change to 25 a page leads to page 100
    // / 25 + 1 = 5, and a change to 500 leads to page 1.
    setCurrentPage(std::clamp((currentRangeMin - 1) / size + 1, 1, pages));
}

void TablePager::hintCurrentPage(int page)
{
    // Unlike setCurrentPage, this does not throw: page 9 of 3 becomes 3, and page 0 becomes 1.
    setCurrentPage(std::clamp(page, 1, pages));
}

void TablePager::hintCurrentPageSize(int size)
{
    if (pageSizes.contains(size)) {
        setCurrentPageSize(size);
        return;
    }
    // The sizes ascend, so the first larger one is the nearest: among 25, 50 and 100, a wish of 60
    // gives 100. A wish above them all takes the last.
    const auto larger =
        std::find_if(pageSizes.cbegin(), pageSizes.cend(), [size](int offered) { return offered > size; });
    if (larger != pageSizes.cend())
        setCurrentPageSize(*larger);
    else if (!pageSizes.isEmpty())
        setCurrentPageSize(pageSizes.last());
}

void TablePager::connectPreference(const QString& key)
{
    // Drops the connection of an earlier key, so that a second call does not save each change
    // twice.
    disconnect(preferenceConnection);
    preferenceKey = key;
    bool ok = false;
    const int stored = preferenceCache->viewPreference(key, db::ViewPreferencePreferenceType::PageSize).toInt(&ok);
    // A missing, unreadable or non-positive value leaves the earlier wish in place.
    if (ok && stored > 0)
        desiredPageSize = stored;
    // The stored size is no choice of the operator's, and the caller reads the
    // window after this: applied quietly, as a rebuild does.
    signalsEnabled = false;
    hintCurrentPageSize(desiredPageSize);
    signalsEnabled = true;
    // Saves each size announced from now on, whether it came from a click or from code; rebuilds
    // are muted and save nothing.
    preferenceConnection = connect(this, &TablePager::currentPageSizeChanged, this, [this] {
        preferenceCache->setViewPreference(preferenceKey, db::ViewPreferencePreferenceType::PageSize,
                                           QString::number(currentPageSize));
    });
}

QPair<int, int> TablePager::getLimit() const
{
    // The window of the page on screen: its size is the one in force, which
    // may differ from the wish when the wish is not offered.
    return qMakePair(currentPageSize, getCurrentIndexMin());
}

// Takes a 0-based index and does not check it against the count: at 50 a page, 49 is on page 1 and
// 50 on page 2.
int TablePager::getPageOfItem(int index) const
{
    return index / currentPageSize + 1;
}

int TablePager::getCurrentIndexMin() const
{
    // The empty pager's range starts at 0, which would give -1 without the lower bound.
    return std::max(currentRangeMin - 1, 0);
}

int TablePager::getCurrentIndexMax() const
{
    return currentRangeMax - 1;
}

} // namespace sarvik::client
