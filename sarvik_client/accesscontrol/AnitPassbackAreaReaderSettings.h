#pragma once

#include <QWidget>

#include <memory>

namespace sarvik::db {
class Reader;
}

namespace sarvik::client {

namespace Ui {
class AnitPassbackAreaReaderSettings;
}

// One reader of the anti-passback area dialog: its name and whether it
// leads into the area ("in"), out of it ("out") or neither.
class AnitPassbackAreaReaderSettings : public QWidget
{
    Q_OBJECT

public:
    AnitPassbackAreaReaderSettings(std::shared_ptr<db::Reader> reader, QWidget* parent = nullptr);
    ~AnitPassbackAreaReaderSettings() override;

    // False for a reader that the dialog cannot offer (none, or of kind 0):
    // its row stays hidden.
    bool isListable() const;
    bool isSelected() const;
    // 1 for "in", -1 otherwise.
    int direction() const;

private:
    Ui::AnitPassbackAreaReaderSettings* ui;
    std::shared_ptr<db::Reader> reader;
};

} // namespace sarvik::client
