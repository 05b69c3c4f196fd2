#pragma once

// A Tandem protocol whose device never answers and feature adapters that do
// what the test tells them, for the protocol base and the factory.

#include "devices/abstraction/IFeature.h"
#include "devices/tandem/ITandemProtocol.h"
#include "devices/tandem/TandemFeatureStorageCorruptedException.h"
#include "foundation/FutureUtils.h"
#include "protocol/common/ProtocolTestBench.h"
#include "protocol/wire/Exceptions.h"

#include <QPromise>
#include <QStringList>
#include <QUuid>

#include <memory>

class StubTandemProtocol : public ITandemProtocol
{
    Q_OBJECT

public:
    explicit StubTandemProtocol(const DeviceManifest::Manifest &manifest, Global::DeviceId id = QUuid::createUuid(),
                                const DeviceProtocol::IProtocolPtr &parent = nullptr)
        : ITandemProtocol(std::make_shared<TandemTest::ScriptedDevice>(), manifest, id, parent)
    {
    }

    QFuture<std::true_type> init() override { return FutureUtils::makeCompletionFuture(); }
    QFuture<std::true_type> deinit() override { return FutureUtils::makeCompletionFuture(); }
    bool isEmulated() const override { return false; }
    bool isDummy() const override { return false; }
};

// What a stub adapter's init does.
// HoldThenFail: held, and failed as the transport's requests fail when the
// feature goes with its device.
enum class StubInit { Succeed, Corrupted, Fail, Hold, HoldThenFail };

class StubFeature : public DeviceProtocol::IFeature
{
    Q_OBJECT

public:
    StubFeature(const DeviceProtocol::IProtocolPtr &protocol, DeviceManifest::FeatureId id, QString name,
                StubInit behaviour = StubInit::Succeed, std::shared_ptr<QStringList> journal = nullptr)
        : IFeature(protocol)
        , m_id(id)
        , m_name(std::move(name))
        , m_behaviour(behaviour)
        , m_journal(std::move(journal))
    {
    }

    DeviceManifest::FeatureId id() const override { return m_id; }
    QString name() const override { return m_name; }
    QFuture<std::true_type> init() override
    {
        if (m_journal)
            m_journal->append(m_name);
        switch (m_behaviour) {
        case StubInit::Succeed: return FutureUtils::makeCompletionFuture();
        case StubInit::Corrupted:
            return FutureUtils::makeExceptionalFuture<std::true_type>(TandemFeatureStorageCorruptedException(m_id));
        case StubInit::Fail:
            return FutureUtils::makeExceptionalFuture<std::true_type>(Tandem::RequestTimeout(1, TD_FeatureId_Lightings, 1));
        case StubInit::Hold:
        case StubInit::HoldThenFail: m_held.start(); return m_held.future();
        }
        return FutureUtils::makeCompletionFuture();
    }

    ~StubFeature() override
    {
        if (m_behaviour == StubInit::HoldThenFail && !m_held.future().isFinished()) {
            m_held.setException(Tandem::RequestTimeout(1, TD_FeatureId_Lightings, 1));
            m_held.finish();
        }
    }

    // Ends a held init successfully.
    void release()
    {
        m_held.addResult(std::true_type{});
        m_held.finish();
    }

private:
    DeviceManifest::FeatureId m_id;
    QString m_name;
    StubInit m_behaviour;
    std::shared_ptr<QStringList> m_journal;
    QPromise<std::true_type> m_held;
};

#include "devices/tandem/PartsFwUpdate.h"

// Firmware-update features of composite and wireless devices that record
// what the protocol tells them.
template <typename Interface>
class StubFwUpdateBase : public Interface
{
public:
    using Interface::Interface;

    QFuture<std::true_type> init() override { return FutureUtils::makeCompletionFuture(); }
    QList<DeviceProtocol::ProductFwVersions> fwVersions() const override { return {}; }
    typename Interface::McuOrder mcuOrders() const override { return {}; }
    bool isUsbConnectionRequired(const QString &) const override { return false; }
    bool isReadyToStartDFU() const override { return false; }
    DeviceProtocol::IFwUpdateProcess *createUpdateProcess(const QStringList &) override { return nullptr; }
};

class StubCompositeFwUpdate : public StubFwUpdateBase<ICompositeFwUpdateFeature>
{
public:
    using StubFwUpdateBase::StubFwUpdateBase;

    void onPartAttached(const std::shared_ptr<ITandemProtocol> &part) override { parts.append(part); }
    void onPartDetached(const std::shared_ptr<ITandemProtocol> &part) override { parts.removeOne(part); }

    QList<std::shared_ptr<ITandemProtocol>> parts;
};

class StubWirelessFwUpdate : public StubFwUpdateBase<IWirelessFwUpdateFeature>
{
public:
    using StubFwUpdateBase::StubFwUpdateBase;

    bool canAttach(const DeviceProtocol::IProtocolPtr &protocol) const override { return !held.contains(protocol); }
    void attach(const DeviceProtocol::IProtocolPtr &protocol) override { held.append(protocol); }
    bool isAttached(const DeviceProtocol::IProtocolPtr &protocol) const override { return held.contains(protocol); }
    void detach(const DeviceProtocol::IProtocolPtr &protocol) override { held.removeOne(protocol); }

    QList<DeviceProtocol::IProtocolPtr> held;
};
