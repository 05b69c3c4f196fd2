#pragma once

#include "profiles/core/DeviceFeature.h"
#include "profiles/core/IProfileProperty.h"

#include <QList>
#include <QMetaObject>

#include <memory>
#include <typeindex>

namespace Profiles {

class ActualizedProfileController;

// What every actualizer does to follow its device's applied profile: before
// the profile moves it cuts off the subproperty being left (no write may go
// to the wrong profile's settings), afterwards it connects the new one and
// writes it whole. A kind adds its connections, its writes and, where the
// device may lack the feature, whether to attach at all.
class PropertyActualizerBase : public IProfilePropertyActualizer
{
    Q_OBJECT

public:
    ~PropertyActualizerBase() override;

    // Never attached twice, so no change is written twice.
    void attach();
    void detach();

protected:
    // A derived constructor calls attach() last, once its own state is set.
    PropertyActualizerBase(const DeviceControllerPtr &dev, const std::shared_ptr<ActualizedProfileController> &apc,
                           std::type_index propertyType, QObject *parent);

    // False leaves the subproperty unattached, so nothing is written until
    // the next profile; the kind says why in its log.
    virtual bool canAttach() { return true; }
    // Connects the applied subproperty's signals. What is connected to the
    // subproperty itself is cut off by detach; connections to anything else
    // are handed to keep().
    virtual void connectSubproperty() = 0;
    // Before the connections are cut.
    virtual void aboutToDetach() {}

    void keep(const QMetaObject::Connection &connection);

    [[nodiscard]] DeviceControllerPtr device() const;
    // The applied profile's subproperty of the kind.
    [[nodiscard]] std::shared_ptr<IProfileSubproperty> appliedSubproperty() const;
    template <class Sub>
    [[nodiscard]] std::shared_ptr<Sub> appliedSubproperty() const
    {
        return std::dynamic_pointer_cast<Sub>(appliedSubproperty());
    }
    // Empty when the device did not attach the feature its manifest lists.
    template <class Feature>
    [[nodiscard]] std::shared_ptr<Feature> deviceFeature(DeviceManifest::FeatureId id) const
    {
        return Profiles::deviceFeature<Feature>(*device(), id);
    }

private:
    void cutOff();

    std::weak_ptr<DeviceController> m_device;
    std::weak_ptr<ActualizedProfileController> m_controller;
    std::type_index m_propertyType;
    // What attach connected, so detach needs no lookup in a profile that may
    // be on its way out.
    std::weak_ptr<IProfileSubproperty> m_attached;
    QList<QMetaObject::Connection> m_kept;
};

} // namespace Profiles
