#include "wizard/WizardStageList.h"

#include "helpers/uihelper.h"
#include "wizard/WizardDialogStage.h"

#include "ui_WizardStageList.h"

namespace sarvik::client {

WizardStageList::WizardStageList(const QList<std::shared_ptr<WizardDialogStage>>& stages, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::WizardStageList>())
{
    ui->setupUi(this);
    uihelper::setStyleProperty(ui->jumpLabel, "dialog-header", QStringLiteral("h3"), true);
    ui->stageList->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int i = 0; i < stages.size(); ++i) {
        auto* item = new QListWidgetItem(QStringLiteral("%1 - %2").arg(QString::number(i + 1), stages[i]->getName()),
                                         ui->stageList);
        item->setFlags(stages[i]->getIsVisited() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags);
    }
    connect(ui->stageList, &QListWidget::currentRowChanged, this, &WizardStageList::stageSelected,
            Qt::DirectConnection);
}

WizardStageList::~WizardStageList() = default;

} // namespace sarvik::client
