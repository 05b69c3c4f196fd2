#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <stop_token>

namespace Platform {

// Value types of the registry, by their codes.
namespace RegType {
constexpr quint32 None = 0;
constexpr quint32 String = 1;
constexpr quint32 ExpandString = 2;
constexpr quint32 Binary = 3;
constexpr quint32 Dword = 4;
constexpr quint32 DwordBigEndian = 5;
constexpr quint32 Link = 6;
constexpr quint32 MultiString = 7;
constexpr quint32 Qword = 11;
} // namespace RegType

// Result codes, as the registry's own.
namespace RegError {
constexpr int Success = 0;
constexpr int FileNotFound = 2;
constexpr int InvalidParameter = 87;
} // namespace RegError

struct RegistryValue
{
    QString name;  // empty for the key's unnamed default value
    quint32 type = RegType::None;
    QByteArray data;

    friend bool operator==(const RegistryValue &, const RegistryValue &) = default;
};

// A tree of keys with typed values below one hive, addressed by
// backslash-separated paths; key and value names compare without case.
// Every operation is thread-safe and returns 0 or an error code.
class IRegistryBackend
{
public:
    virtual ~IRegistryBackend() = default;

    virtual int openKey(const QString &path) = 0;  // 0 when the key exists
    virtual int subkeys(const QString &path, QStringList *names) = 0;
    virtual int values(const QString &path, QList<RegistryValue> *values) = 0;
    // Creates the key and its parents when missing.
    virtual int createKey(const QString &path) = 0;
    // Creates the key when missing.
    virtual int setValue(const QString &path, const RegistryValue &value) = 0;
    virtual int deleteValue(const QString &path, const QString &name) = 0;
    // The key and its whole subtree.
    virtual int deleteKey(const QString &path) = 0;

    // A counter that grows with each change at or below `path`.
    virtual quint64 changeCount(const QString &path) = 0;
    // Blocks until the change counter of `path` exceeds `*seen` (and stores
    // the new count there) or `stop` is requested. 0 on a change, else an
    // error code; a stop returns 0 with `*seen` unchanged.
    virtual int waitForChange(const QString &path, quint64 *seen, std::stop_token stop) = 0;
};

// The program's registry. Nothing outside the program writes it here, and
// it is kept in memory only.
std::shared_ptr<IRegistryBackend> systemRegistry();

QByteArray dwordData(quint32 value);

} // namespace Platform
