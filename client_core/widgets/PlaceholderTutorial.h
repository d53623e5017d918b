#pragma once

#include "porvane_client_core_export.h"

#include <QList>
#include <QWidget>

#include <functional>

class QLabel;
class QSpacerItem;

namespace sarvik::client {

// A picture and a hint that stand in for content widgets while they have
// nothing to show. With a no-data predicate it swaps itself with them
// whenever its owner reports that the data changed.
class PORVANE_CLIENT_CORE_EXPORT PlaceholderTutorial : public QWidget
{
    Q_OBJECT

public:
    enum HorizontalAlignment { Left = 0, HorizontalCenter = 1, Right = 2 };
    enum VerticalAlignment { Top = 0, VerticalCenter = 1, Bottom = 2 };

    explicit PlaceholderTutorial(QWidget* parent = nullptr);
    PlaceholderTutorial(const QString& infoText, const QString& infoImage, QWidget* parent);
    // The content widgets belong to the owner and must outlive their use here.
    PlaceholderTutorial(QWidget* parent, const QString& infoText, const QString& infoImage, QWidget* content,
                        std::function<bool()> noData, bool checkNow);
    PlaceholderTutorial(QWidget* parent, const QString& infoText, const QString& infoImage, QList<QWidget*> contents,
                        std::function<bool()> noData, bool checkNow);
    // Hides itself when the sender's signal fires.
    template <typename Sender, typename Signal>
    PlaceholderTutorial(const QString& infoText, const QString& infoImage, const Sender* sender, Signal signal,
                        QWidget* parent)
        : PlaceholderTutorial(infoText, infoImage, parent)
    {
        connect(sender, signal, this, &PlaceholderTutorial::HidePlaceholder);
    }

    void notifyDataChanged();
    // Each label is shown exactly when its value is not empty.
    void setInfoText(const QString& text);
    void setInfoImage(const QString& path);
    void setInfoTextVisibility(bool visible);
    void setImageVisibility(bool visible);
    QLabel* getInfoTextWidget();
    // Moves text and picture to a side; a side once taken is kept.
    void setAlignment(HorizontalAlignment horizontal, VerticalAlignment vertical);

signals:
    void dataChanged();
    void noDataDisplayed();
    void dataDisplayed();

public slots:
    void ReplaceWidget();
    void Replace(bool showPlaceholder);
    void ReplacePlaceholder();
    void HidePlaceholder();
    void ShowPlaceholder();
    void checkDataDisplay();

private:
    void setupUi();

    QLabel* imageHolder = nullptr;
    QLabel* infoText = nullptr;
    QSpacerItem* topSpacer = nullptr;
    QSpacerItem* leftSpacer = nullptr;
    QSpacerItem* rightSpacer = nullptr;
    QSpacerItem* bottomSpacer = nullptr;
    QList<QWidget*> contents;
    std::function<bool()> noData;
};

} // namespace sarvik::client
