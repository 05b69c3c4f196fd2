#pragma once

#include "services/software/SwPackageInfo.h"

#include <QFuture>
#include <QObject>
#include <QString>
#include <QTemporaryFile>

#include <memory>

namespace SwUpdateUtils {

// Knows the latest version of the program on the software-update server:
// loads the index and the patch notes on request, and with automatic
// checking on (the setting "autocheckFlag", default true) at once and again
// at every check interval. Keeps the last loaded information; a load that
// changes it emits swInfoChanged. GUI thread only; every continuation has the
// manager as context.
class SwPackagesManager : public QObject
{
    Q_OBJECT

public:
    explicit SwPackagesManager(QObject *parent = nullptr);
    ~SwPackagesManager() override;

    bool isAutoCheckEnabled() const;
    // Stores the choice; switching on loads at once.
    void setAutoCheckEnabled(bool enabled);

    // Index, then notes (those may fail: a warning, then without them). The
    // future ends after the information was stored. Overlapping calls each
    // download on their own.
    QFuture<SwPackageInfo> loadSwPackageInfo();
    // A load that emits updateAvailable when it finds a newer version; fails
    // as the load does, and then emits nothing.
    QFuture<std::true_type> checkForUpdates();

    // Only after a load has succeeded.
    SwPackageInfo swInfo() const;
    // Whether its version is above the program's own.
    static bool isNewerThanApplication(const SwPackageInfo &info);

    // The installer named by an index's `source`, at most MaxInstallerSize bytes.
    QFuture<std::shared_ptr<QTemporaryFile>> downloadPackage(const QString &source) const;

signals:
    void updateAvailable();
    void swInfoChanged(SwUpdateUtils::SwPackageInfo info);

private:
    SwPackageInfo store(const SwPackageInfo &info);

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace SwUpdateUtils
