#pragma once

#include "translations/ITranslatable.h"
#include "ui/banner/BannerImageData.h"

#include <QObject>
#include <QUrl>

#include <functional>
#include <memory>

namespace Translator {
class Translator;
}
namespace ToastNotifications {
class IToastNotificationsManager;
}

namespace Ui::Banner {

class IBannerDataCache;

// The home screen's banner: the banners of the user-interface language
// (else the English ones, else the built-in ones) one at a time, each for
// its own display time, with steps back and forth and a pause while the
// pointer rests on it. Starts again at the first banner whenever the cache's
// banners or the language change to other banners. GUI thread only.
class BannerModel : public Translator::ITranslatable<QObject>
{
    Q_OBJECT
    Q_PROPERTY(QUrl imageSource READ imageSource NOTIFY imageSourceChanged FINAL)
    Q_PROPERTY(QUrl targetUrl READ targetUrl NOTIFY targetUrlChanged FINAL)
    Q_PROPERTY(bool previousAvailable READ previousAvailable NOTIFY previousAvailableChanged FINAL)
    Q_PROPERTY(bool nextAvailable READ nextAvailable NOTIFY nextAvailableChanged FINAL)

public:
    // With the banner server's cache. The translator is held weakly.
    explicit BannerModel(const std::shared_ptr<::Translator::Translator> &translator, QObject *parent = nullptr);
    // With another cache, which the model owns.
    BannerModel(const std::shared_ptr<::Translator::Translator> &translator, std::unique_ptr<IBannerDataCache> cache,
                QObject *parent = nullptr);
    ~BannerModel() override;

    [[nodiscard]] QUrl imageSource() const;
    [[nodiscard]] QUrl targetUrl() const;
    [[nodiscard]] bool previousAvailable() const;
    [[nodiscard]] bool nextAvailable() const;
    // Switching is held (suspend() came last).
    [[nodiscard]] bool isSuspended() const;

    // Where a link that no browser takes is told; without, only the log.
    void setToasts(const std::shared_ptr<::ToastNotifications::IToastNotificationsManager> &toasts);
    // What opens a link, true once a browser has it: the desktop's URL
    // handler unless a test gives its own.
    using UrlOpener = std::function<bool(const QUrl &)>;
    void setUrlOpener(UrlOpener opener);

    // Opens the shown banner's link; an empty one (none, or one the cache
    // refused) opens nothing.
    Q_INVOKABLE void openTarget();

    // The banner before or after the shown one, round the list; a warning
    // and nothing else without another banner.
    Q_INVOKABLE void previous();
    Q_INVOKABLE void next();
    // Holds switching, keeping the time the shown banner has left; resume()
    // gives it that time. A second suspend() or a resume() without one
    // changes nothing.
    Q_INVOKABLE void suspend();
    Q_INVOKABLE void resume();

    void retranslate() override;

signals:
    void imageSourceChanged();
    void targetUrlChanged();
    void previousAvailableChanged();
    void nextAvailableChanged();

private:
    struct Impl;

    void resetModel();
    void beginUpdate();
    void endUpdate();

    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }

    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui::Banner
