#include "devices/tandem/TandemIdsMapper.h"

struct TandemIdsMapper::Impl
{
    QHash<quint16, QUuid> mapping;
    bool writing = false;
};

TandemIdsMapper::TandemIdsMapper()
    : m_impl(std::make_unique<Impl>())
{
}

TandemIdsMapper::~TandemIdsMapper() = default;

bool TandemIdsMapper::isEmpty() const
{
    return impl().mapping.isEmpty();
}

QHash<quint16, QUuid> TandemIdsMapper::macroIdsMapping() const
{
    return impl().mapping;
}

void TandemIdsMapper::setMacroIdsMapping(const QHash<quint16, QUuid> &mapping)
{
    if (impl().mapping == mapping)
        return;
    impl().mapping = mapping;
    emit macroIdsMappingChanged();
}

std::optional<QUuid> TandemIdsMapper::toMacroId(quint16 protocolId) const
{
    const auto found = impl().mapping.constFind(protocolId);
    if (found == impl().mapping.cend())
        return std::nullopt;
    return found.value();
}

std::optional<quint16> TandemIdsMapper::toProtocolId(const QUuid &macroId) const
{
    for (auto it = impl().mapping.cbegin(); it != impl().mapping.cend(); ++it) {
        if (it.value() == macroId)
            return it.key();
    }
    return std::nullopt;
}

void TandemIdsMapper::beginMacrosWrite()
{
    impl().writing = true;
    setMacroIdsMapping({});
}

void TandemIdsMapper::endMacrosWrite(const QHash<quint16, QUuid> &mapping)
{
    impl().writing = false;
    setMacroIdsMapping(mapping);
    emit macrosWriteEnded();
}

bool TandemIdsMapper::isWritingMacros() const
{
    return impl().writing;
}
