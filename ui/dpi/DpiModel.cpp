#include "ui/dpi/DpiModel.h"

namespace Ui::Dpi {

DpiModel::DpiModel(QObject *parent)
    : QObject(parent)
{
}

DpiModel::~DpiModel() = default;

void DpiModel::setProfileController(const std::shared_ptr<::Profiles::ActiveProfileController> &controller)
{
    m_profileController = controller;
}

std::shared_ptr<::Profiles::ActiveProfileController> DpiModel::profileController() const
{
    return m_profileController.lock();
}
} // namespace Ui::Dpi
