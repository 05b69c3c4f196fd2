#pragma once


#include <QObject>

#include <memory>

namespace Ui::Macros {

// The events of the edited macro, named in the device's layout. Until its screen is built it keeps what the core
// model gives it.
class MacroEventsListModel : public QObject
{
    Q_OBJECT

public:
    explicit MacroEventsListModel(QObject *parent = nullptr);
    ~MacroEventsListModel() override;

    // -1: none.
    void setVisualLayout(int layout);
    [[nodiscard]] int visualLayout() const;

private:
    int m_visualLayout = -1;
};

} // namespace Ui::Macros
