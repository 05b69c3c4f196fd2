#pragma once


#include <QObject>

#include <memory>

namespace Profiles {
class ProfileResolvingManager;
}

namespace Ui::Profiles {

// The profile conflict popup. Until its screen is built it keeps what the core model gives it.
class ProfileResolvingModel : public QObject
{
    Q_OBJECT

public:
    ProfileResolvingModel(const std::shared_ptr<::Profiles::ProfileResolvingManager> &resolvingManager, QObject *parent = nullptr);
    ~ProfileResolvingModel() override;

private:
    std::weak_ptr<::Profiles::ProfileResolvingManager> m_resolvingManager;
};

} // namespace Ui::Profiles
