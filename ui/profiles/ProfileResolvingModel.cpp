#include "ui/profiles/ProfileResolvingModel.h"

namespace Ui::Profiles {

ProfileResolvingModel::ProfileResolvingModel(const std::shared_ptr<::Profiles::ProfileResolvingManager> &resolvingManager, QObject *parent)
    : QObject(parent)
    , m_resolvingManager(resolvingManager)
{
}

ProfileResolvingModel::~ProfileResolvingModel() = default;
} // namespace Ui::Profiles
