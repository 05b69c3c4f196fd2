#pragma once

#include "profiles/core/ProfileId.h"

#include <QList>
#include <QObject>

#include <memory>

namespace Profiles {

class ProfilesManager;

// Reads and writes the user's order of the profiles in the settings.
class ProfilesOrderStorage
{
public:
    [[nodiscard]] QList<Global::ProfileId> load() const;
    void save(const QList<Global::ProfileId> &ids) const;
};

// The order in which the user sees the profiles; index 0 is the top.
class ProfilesOrderController : public QObject
{
    Q_OBJECT

public:
    // Built before or after the collection's initial load; while it runs,
    // the order fills in once the collection is loaded.
    explicit ProfilesOrderController(ProfilesManager *manager, QObject *parent = nullptr);
    ~ProfilesOrderController() override;

    [[nodiscard]] int profilesCount() const;
    [[nodiscard]] Global::ProfileId profileId(int index) const;
    [[nodiscard]] int profileIndex(const Global::ProfileId &id) const;
    [[nodiscard]] bool contains(const Global::ProfileId &id) const;
    // `to` counts positions before the move, as list models do.
    void move(int from, int to);

public slots:
    void onProfileAdded(Global::ProfileId id);
    void onProfileRemoved(Global::ProfileId id);

signals:
    void profileAboutToInsert(Global::ProfileId id, int index);
    void profileInserted(Global::ProfileId id, int index);
    void profileAboutToRemove(Global::ProfileId id, int index);
    void profileRemoved(Global::ProfileId id, int index);
    void profileAboutToMove(Global::ProfileId id, int from, int to);
    void profileMoved(Global::ProfileId id, int from, int to);

private:
    [[nodiscard]] QList<Global::ProfileId> storedOrder(const ProfilesManager &manager) const;
    void follow(ProfilesManager *manager);

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Profiles
