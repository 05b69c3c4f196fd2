#pragma once

#include "common/PeakMemory.h"
#include "qml/common/MessageRecorder.h"
#include "qml/common/QmlTestSetup.h"
#include "ui/banner/BannerImageData.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <QVariantList>

#include <memory>

class QQmlEngine;

namespace BannerTest {
class FakeBannerDataCache;
}
namespace Translator {
class Translator;
}
namespace Ui::Banner {
class BannerModel;
}

namespace TestBench {

// The bench of the banner's QML tests: a real banner model ("bench.model")
// on a cache the test fills with pictures of one colour each, the links the
// desktop was asked to open, and the warnings a test logged.
class BannerTestSetup : public QmlTestSetup
{
    Q_OBJECT
    Q_PROPERTY(QObject *model READ model CONSTANT)
    Q_PROPERTY(QString grabsDir READ grabsDir CONSTANT)
    Q_PROPERTY(QString galleryPath READ galleryPath CONSTANT)

public:
    explicit BannerTestSetup(QObject *parent = nullptr);
    ~BannerTestSetup() override;

    [[nodiscard]] QObject *model() const;
    [[nodiscard]] QString grabsDir() const;
    [[nodiscard]] QString galleryPath() const;

    // The banners the cache holds, each {picture, link}: a picture is
    // "<colour>" (1272 x 216), "<colour>-square" (400 x 400), "<colour>-4096"
    // (4096 x 4096), "<colour>-8100" (8100 x 8100, black and white), or a URL.
    Q_INVOKABLE void setBanners(const QVariantList &banners);
    // The built-in banners, the same way; the program's own until set.
    Q_INVOKABLE void setBuiltIn(const QVariantList &banners);
    Q_INVOKABLE void useProgramBuiltIn();
    Q_INVOKABLE QUrl pictureUrl(const QString &picture);
    // The picture as the banner reads it, through the capped picture reader.
    Q_INVOKABLE QUrl cappedUrl(const QString &picture);
    // The most memory the program has held since watchMemory(), beyond what
    // it held then.
    Q_INVOKABLE void watchMemory();
    Q_INVOKABLE int memoryRiseKiB() const;
    Q_INVOKABLE bool isSuspended() const;
    // Resumes what a test left held.
    Q_INVOKABLE void reset();

    // What the desktop was asked to open, in order.
    Q_INVOKABLE QStringList openedLinks() const { return m_opened; }

    Q_INVOKABLE void clearMessages();
    Q_INVOKABLE QStringList warnings() const;

public Q_SLOTS:
    void qmlEngineAvailable(QQmlEngine *engine);
    void openUrl(const QUrl &url);

private:
    Ui::Banner::BannerImageList records(const QVariantList &banners);

    QTemporaryDir m_pictures;
    std::shared_ptr<Translator::Translator> m_translator;
    BannerTest::FakeBannerDataCache *m_cache = nullptr;
    std::unique_ptr<Ui::Banner::BannerModel> m_model;
    QStringList m_opened;
    MessageRecorder m_messages;
    TestSupport::PeakMemory m_memory;
};

} // namespace TestBench
