#pragma once

// What the actions' tests share: a profile collection over the key-bindings
// kind with the user's order of its profiles, the actions factory over fake
// sound outputs and radios, and the desktop's opener replaced by a recorder,
// so that no browser or file manager ever starts.

#include "profiles/properties/bindings/BindingsBench.h"

#include "platform/fake/FakeSystemControls.h"
#include "profiles/core/ProfilesOrderController.h"
#include "services/actions/ActionsFactory.h"

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QUrl>

namespace ActionsTest {

// What the desktop would have opened, for web addresses and local files.
class OpenedUrls : public QObject
{
    Q_OBJECT

public:
    OpenedUrls()
    {
        for (const char *scheme : {"http", "https", "file"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    ~OpenedUrls() override
    {
        for (const char *scheme : {"http", "https", "file"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }

    QList<QUrl> urls;

public slots:
    void open(const QUrl &url) { urls.append(url); }
};

// The collection starts with one profile, active and default; more are
// added with add(), each at the top of the user's order.
struct ActionsBench
{
    Global::ProfileId add(const QString &name) { return collection.manager->create(collection.first(), name); }
    std::shared_ptr<Profiles::ProfilesManager> manager() const { return collection.manager; }

    BindingsTest::Collection collection;
    std::shared_ptr<Profiles::ProfilesOrderController> order =
        std::make_shared<Profiles::ProfilesOrderController>(collection.manager.get());
    std::shared_ptr<Platform::FakeAudioOutputs> audio = std::make_shared<Platform::FakeAudioOutputs>();
    std::shared_ptr<Platform::FakeRadioControl> radios = std::make_shared<Platform::FakeRadioControl>();
    Actions::ActionsFactoryPtr factory =
        std::make_shared<Actions::ActionsFactory>(collection.manager, order, audio, radios);
};

} // namespace ActionsTest
