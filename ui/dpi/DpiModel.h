#pragma once


#include <QObject>

#include <memory>

namespace Profiles {
class ActiveProfileController;
class MacroAssignmentsController;
} // namespace Profiles

namespace Ui::Dpi {

// The DPI levels of the active mouse's profile. Until its screen is built it keeps what the core model gives it.
class DpiModel : public QObject
{
    Q_OBJECT

public:
    explicit DpiModel(QObject *parent = nullptr);
    ~DpiModel() override;

    void setProfileController(const std::shared_ptr<::Profiles::ActiveProfileController> &controller);
    [[nodiscard]] std::shared_ptr<::Profiles::ActiveProfileController> profileController() const;

private:
    std::weak_ptr<::Profiles::ActiveProfileController> m_profileController;
};

} // namespace Ui::Dpi
