#include "chrome/SettingsFinderWidget.h"

#include "CoreLogging.h"
#include "helpers/uihelper.h"
#include "chrome/SettingsFinderModel.h"
#include "chrome/SettingsFinderProxy.h"
#include "ui/MenuRegistry.h"

#include "ui_SettingsFinderWidget.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDebug>

namespace sarvik::client {

namespace {

struct StyleKeyword
{
    const char* text;
    const char* logLine;
};

// Typed exactly, these restyle the field; the style sheet picks the image.
const StyleKeyword styleKeywords[] = {
    {"kitty", "[STYLE] Kitty"},
    {"sleepymoon", "[STYLE] Sleepy moon"},
    {"normal", nullptr},
};

} // namespace

SettingsFinderWidget::SettingsFinderWidget(std::shared_ptr<core::IAuthContext> authContext, QWidget* parent)
    : QWidget(parent), ui(new Ui::SettingsFinderWidget), finderModel(new SettingsFinderModel(this)),
      finderProxy(new SettingsFinderProxy(std::move(authContext), this))
{
    ui->setupUi(this);
    ui->settingsFinderInput->setAccessibleName(tr("Find a page"));
    initSettingsFinder();
}

SettingsFinderWidget::~SettingsFinderWidget()
{
    delete ui;
}

void SettingsFinderWidget::initSettingsFinder()
{
    finderProxy->setSourceModel(finderModel);
    completer = new QCompleter(this);
    completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    completer->setModelSorting(QCompleter::UnsortedModel);
    completer->setCompletionRole(Qt::DisplayRole);
    completer->setModel(finderProxy);
    finderProxy->sort(0, Qt::AscendingOrder);
    ui->settingsFinderInput->setCompleter(completer);
    finderModel->setAndConnectLineEdit(ui->settingsFinderInput);
    // Scores arrive after the keystroke: offer them once they are in.
    connect(finderModel, &QAbstractItemModel::modelReset, this, [this] {
        QLineEdit* input = ui->settingsFinderInput;
        if (input->hasFocus() && !input->text().isEmpty() && !completer->popup()->isVisible()
            && finderProxy->rowCount() > 0)
            completer->complete();
    });
    connect(completer, QOverload<const QModelIndex&>::of(&QCompleter::activated), this,
            &SettingsFinderWidget::onSettingsSelected);
    connect(ui->settingsFinderInput, &QLineEdit::returnPressed, this, &SettingsFinderWidget::onReturnPressed,
            Qt::DirectConnection);
}

void SettingsFinderWidget::onReturnPressed()
{
    // Return may come before the scores of the last keystroke are shown.
    finderModel->waitForScores();
    const QModelIndex current = completer->popup()->currentIndex();
    const QString text = ui->settingsFinderInput->text();
    for (const StyleKeyword& keyword : styleKeywords) {
        if (text != QLatin1String(keyword.text))
            continue;
        if (keyword.logLine)
            qCDebug(lcPorvaneCore).noquote() << keyword.logLine;
        uihelper::setStyleProperty(ui->settingsFinderInput, "style", QString::fromLatin1(keyword.text), true);
    }
    // A row picked in the popup arrives through the completer's activated.
    if (current.isValid())
        return;
    onSettingsSelected(finderProxy->index(0, 0));
    ui->settingsFinderInput->clear();
}

void SettingsFinderWidget::onSettingsSelected(const QModelIndex& index)
{
    // The completer hands out indexes of its own proxy's rows.
    const QModelIndex row = finderProxy->index(index.row(), 0);
    const auto page = row.data(SettingsFinderModel::PageRole).value<std::optional<std::type_index>>();
    if (!page)
        return;
    qCDebug(lcPorvaneCore) << "\n-------- Completer index" << index.row() << "Text:" << ui->settingsFinderInput->text()
                           << "Completed to:" << row.data(SettingsFinderModel::TitleRole).toString()
                           << "Page:" << core::MenuRegistry::getSubMenuData(*page).name << "\n";
    emit requestNavigation(*page);
}

} // namespace sarvik::client
