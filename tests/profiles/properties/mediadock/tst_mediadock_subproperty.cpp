// The media-dock settings of one model and of a profile: what each setter
// stores and emits, the timeout and crop rules, reset and clone.

#include "profiles/common/SignalLog.h"
#include "profiles/properties/mediadock/MediaDockProperty.h"
#include "profiles/properties/mediadock/MediaDockSubproperty.h"

#include <QTest>

#include <cmath>
#include <functional>
#include <limits>

using namespace Profiles;
using namespace std::chrono_literals;
using MediaDock::Image;
using ProfileTest::SignalLog;

Q_DECLARE_METATYPE(std::chrono::seconds)

namespace {

const QUrl OtherSource(QStringLiteral("qrc:/qt/qml/Nv/Style/assets/storage/media_dock/2.tvasset"));

Image image(double x, double y, double w, double h, const QUrl &source = MediaDock::defaultScreensaverSource())
{
    return Image{source, QRectF(x, y, w, h)};
}

using Setter = std::function<void(MediaDockSubproperty &)>;

} // namespace

Q_DECLARE_METATYPE(Setter)

class TestMediaDockSubproperty : public QObject
{
    Q_OBJECT

private slots:
    void defaults()
    {
        const MediaDockSubproperty sub;
        QCOMPARE(sub.menuColor(), QColor(0xFF, 0x28, 0x00));
        QCOMPARE(sub.menuColor().alpha(), 255);
        QCOMPARE(sub.screensaverTimeout(), 30s);
        QCOMPARE(sub.screenTurnOffTimeout(), 60s);
        QCOMPARE(sub.screensaverMode(), MediaDock::ScreensaverMode::Image);
        QCOMPARE(sub.screensaverClockMode(), MediaDock::ClockMode::Clock12h);
        QVERIFY(sub.screensaverEnabled());
        QVERIFY(sub.screenTurnOffEnabled());
        QCOMPARE(sub.screensaverImage().source.toString(),
                 QStringLiteral("qrc:/qt/qml/Nv/Style/assets/storage/media_dock/0.tvasset"));
        QCOMPARE(sub.screensaverImage().cropRect, QRectF(0, 0, 1, 1));
        QCOMPARE(MediaDockSubproperty::minTimeout(), 1s);
        QCOMPARE(MediaDockSubproperty::maxTimeout(), 240s);
    }

    // Every setter: a new value emits its own signal, then `changed`; the
    // stored value again emits nothing.
    void setterSignals_data()
    {
        QTest::addColumn<Setter>("set");
        QTest::addColumn<QString>("signal");
        QTest::newRow("menu colour") << Setter([](auto &s) { s.setMenuColor(QColor(1, 2, 3)); })
                                     << "menuColorChanged";
        QTest::newRow("turn-off flag") << Setter([](auto &s) { s.setScreenTurnOffEnabled(false); })
                                       << "screenTurnOffEnabledChanged";
        QTest::newRow("turn-off timeout") << Setter([](auto &s) { s.setScreenTurnOffTimeout(90s); })
                                          << "screenTurnOffTimeoutChanged";
        QTest::newRow("screensaver flag") << Setter([](auto &s) { s.setScreensaverEnabled(false); })
                                          << "screensaverEnabledChanged";
        QTest::newRow("clock mode")
                << Setter([](auto &s) { s.setScreensaverClockMode(MediaDock::ClockMode::Clock24h); })
                << "screensaverClockModeChanged";
        QTest::newRow("screensaver mode")
                << Setter([](auto &s) { s.setScreensaverMode(MediaDock::ScreensaverMode::Clock); })
                << "screensaverModeChanged";
        QTest::newRow("image source") << Setter([](auto &s) { s.setScreensaverImage(image(0, 0, 1, 1, OtherSource)); })
                                      << "screensaverImageChanged";
        QTest::newRow("image crop") << Setter([](auto &s) { s.setScreensaverImage(image(0.1, 0, 0.6, 1)); })
                                    << "screensaverImageChanged";
        QTest::newRow("screensaver timeout") << Setter([](auto &s) { s.setScreensaverTimeout(45s); })
                                             << "screensaverTimeoutChanged";
    }

    void setterSignals()
    {
        QFETCH(Setter, set);
        QFETCH(QString, signal);
        MediaDockSubproperty sub;
        SignalLog log(&sub);
        set(sub);
        PROFILE_VERIFY_OPERATION(log, signal);
        set(sub);
        PROFILE_VERIFY_SILENT(log);
    }

    void signalsCarryStoredValue()
    {
        MediaDockSubproperty sub;
        sub.setScreensaverTimeout(45s);
        std::chrono::seconds carried{-1};
        connect(&sub, &MediaDockSubproperty::screensaverTimeoutChanged, this, [&](std::chrono::seconds t) { carried = t; });
        sub.setScreensaverTimeout(500s);
        QCOMPARE(carried, 30s);

        Image carriedImage;
        connect(&sub, &MediaDockSubproperty::screensaverImageChanged, this, [&](const Image &i) { carriedImage = i; });
        sub.setScreensaverImage(image(0.8, 0.8, 0.4, 0.4));
        QCOMPARE(carriedImage.cropRect, QRectF(0.5, 0.5, 0.5, 0.5));
    }

    // Out-of-range values are replaced by the default, not clamped; the
    // replacement is compared like any value.
    void timeouts_data()
    {
        QTest::addColumn<bool>("turnOff");
        QTest::addColumn<std::chrono::seconds>("before");
        QTest::addColumn<std::chrono::seconds>("value");
        QTest::addColumn<std::chrono::seconds>("stored");
        QTest::addColumn<bool>("emits");
        QTest::newRow("240 s kept") << false << 30s << 240s << 240s << true;
        QTest::newRow("1 s kept") << false << 30s << 1s << 1s << true;
        QTest::newRow("241 s is the default") << false << 45s << 241s << 30s << true;
        QTest::newRow("0 s is the default") << false << 45s << 0s << 30s << true;
        QTest::newRow("-5 s is the default") << false << 45s << -5s << 30s << true;
        QTest::newRow("500 s over the default: silent") << false << 30s << 500s << 30s << false;
        QTest::newRow("turn-off 0 s is 60 s") << true << 90s << 0s << 60s << true;
        QTest::newRow("turn-off 241 s over 60 s: silent") << true << 60s << 241s << 60s << false;
        QTest::newRow("turn-off 240 s kept") << true << 60s << 240s << 240s << true;
    }

    void timeouts()
    {
        QFETCH(bool, turnOff);
        QFETCH(std::chrono::seconds, before);
        QFETCH(std::chrono::seconds, value);
        QFETCH(std::chrono::seconds, stored);
        QFETCH(bool, emits);
        MediaDockSubproperty sub;
        const auto set = [&](std::chrono::seconds t) {
            turnOff ? sub.setScreenTurnOffTimeout(t) : sub.setScreensaverTimeout(t);
        };
        set(before);
        SignalLog log(&sub);
        set(value);
        QCOMPARE(turnOff ? sub.screenTurnOffTimeout() : sub.screensaverTimeout(), stored);
        if (emits)
            PROFILE_VERIFY_OPERATION(log, turnOff ? "screenTurnOffTimeoutChanged" : "screensaverTimeoutChanged");
        else
            PROFILE_VERIFY_SILENT(log);
    }

    void cropNormalised_data()
    {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        QTest::addColumn<QRectF>("given");
        QTest::addColumn<QRectF>("stored");
        QTest::newRow("too small, too far") << QRectF(0.8, 0.8, 0.4, 0.4) << QRectF(0.5, 0.5, 0.5, 0.5);
        QTest::newRow("left of, wider than the picture") << QRectF(-0.2, 0.3, 2, 0.7) << QRectF(0, 0.3, 1, 0.7);
        QTest::newRow("inside") << QRectF(0.25, 0.1, 0.5, 0.9) << QRectF(0.25, 0.1, 0.5, 0.9);
        QTest::newRow("corner past the far side") << QRectF(0.9, 0.0, 0.6, 1) << QRectF(0.4, 0.0, 0.6, 1);
        QTest::newRow("negative size") << QRectF(0.1, 0.1, -1, -1) << QRectF(0.1, 0.1, 0.5, 0.5);
        QTest::newRow("not a number") << QRectF(nan, 0.2, nan, 0.6) << QRectF(0, 0.2, 1, 0.6);
        QTest::newRow("infinite") << QRectF(0.2, -INFINITY, INFINITY, 0.5) << QRectF(0, 0, 1, 0.5);
        QTest::newRow("narrow, of a far wide picture") << QRectF(0.9, 0, 0.066, 1) << QRectF(0.9, 0, 0.066, 1);
    }

    void cropNormalised()
    {
        QFETCH(QRectF, given);
        QFETCH(QRectF, stored);
        MediaDockSubproperty sub;
        sub.setScreensaverImage(image(given.x(), given.y(), given.width(), given.height(), OtherSource));
        QCOMPARE(sub.screensaverImage().cropRect, stored);
        QCOMPARE(sub.screensaverImage().source, OtherSource);
    }

    // Equal after normalisation or within the fuzzy tolerance: nothing.
    void equalImagesSilent()
    {
        MediaDockSubproperty sub;
        sub.setScreensaverImage(image(0.2, 0, 0.5, 1));
        SignalLog log(&sub);
        sub.setScreensaverImage(image(0.2, 0, 0.5, 3));
        PROFILE_VERIFY_SILENT(log);
        sub.setScreensaverImage(image(0.2 + 1e-14, 0, 0.5 - 1e-14, 1));
        PROFILE_VERIFY_SILENT(log);
        sub.setScreensaverImage(image(0.2 + 1e-6, 0, 0.5, 1));
        PROFILE_VERIFY_OPERATION(log, "screensaverImageChanged");
        // An empty source is taken as it is.
        sub.setScreensaverImage(image(0, 0, 1, 1, QUrl()));
        PROFILE_VERIFY_OPERATION(log, "screensaverImageChanged");
        QVERIFY(sub.screensaverImage().source.isEmpty());
    }

    void reset()
    {
        MediaDockSubproperty sub;
        SignalLog log(&sub);
        sub.resetToDefaults();
        PROFILE_VERIFY_SILENT(log);

        sub.setMenuColor(Qt::blue);
        log.clear();
        sub.resetToDefaults();
        PROFILE_VERIFY_OPERATION(log, "menuColorChanged");
        QCOMPARE(sub.menuColor(), QColor(0xFF2800));

        // Every setting changed: reset's own order, one `changed`.
        sub.setScreensaverImage(image(0.5, 0.5, 0.5, 0.5, OtherSource));
        sub.setScreensaverClockMode(MediaDock::ClockMode::Clock24h);
        sub.setScreensaverMode(MediaDock::ScreensaverMode::Clock);
        sub.setScreensaverTimeout(5s);
        sub.setScreensaverEnabled(false);
        sub.setScreenTurnOffTimeout(5s);
        sub.setScreenTurnOffEnabled(false);
        sub.setMenuColor(Qt::green);
        log.clear();
        sub.resetToDefaults();
        PROFILE_VERIFY_OPERATION(log, "menuColorChanged", "screenTurnOffEnabledChanged", "screenTurnOffTimeoutChanged",
                                 "screensaverEnabledChanged", "screensaverTimeoutChanged", "screensaverModeChanged",
                                 "screensaverClockModeChanged", "screensaverImageChanged");
        const MediaDock::Config defaults;
        QCOMPARE(sub.screensaverImage(), defaults.screensaverImage);
        QCOMPARE(sub.screensaverTimeout(), 30s);
        QCOMPARE(sub.screenTurnOffTimeout(), 60s);
    }

    void subpropertyClone()
    {
        MediaDockSubproperty sub;
        sub.setMenuColor(Qt::cyan);
        sub.setScreensaverTimeout(100s);
        sub.setScreensaverImage(image(0.1, 0.2, 0.6, 0.7, OtherSource));
        SignalLog log(&sub);
        const auto copy = std::dynamic_pointer_cast<MediaDockSubproperty>(sub.clone());
        QVERIFY(copy);
        QVERIFY(copy.get() != &sub);
        QVERIFY(!copy->parent());
        QCOMPARE(copy->menuColor(), QColor(Qt::cyan));
        QCOMPARE(copy->screensaverTimeout(), 100s);
        QCOMPARE(copy->screensaverImage(), sub.screensaverImage());
        PROFILE_VERIFY_SILENT(log);
        copy->setMenuColor(Qt::red);
        QCOMPARE(sub.menuColor(), QColor(Qt::cyan));
    }

    void propertySubproperties()
    {
        MediaDockProperty property;
        SignalLog log(&property);
        const auto kestrel = property.subproperty(QStringLiteral("Kestrel"));
        QVERIFY(std::dynamic_pointer_cast<MediaDockSubproperty>(kestrel));
        QCOMPARE(property.subproperty(QStringLiteral("Kestrel")), kestrel);
        QVERIFY(property.subproperty(QStringLiteral("Merlin")) != kestrel);
        PROFILE_VERIFY_SILENT(log);

        std::static_pointer_cast<MediaDockSubproperty>(kestrel)->setScreensaverEnabled(false);
        PROFILE_VERIFY_OPERATION(log);
    }

    void propertyReset()
    {
        MediaDockProperty empty;
        SignalLog emptyLog(&empty);
        empty.resetToDefaults();
        PROFILE_VERIFY_SILENT(emptyLog);

        MediaDockProperty property;
        const auto a = property.typedSubproperty(QStringLiteral("Kestrel"));
        const auto b = property.typedSubproperty(QStringLiteral("Merlin"));
        SignalLog log(&property);
        property.resetToDefaults();
        PROFILE_VERIFY_SILENT(log);

        a->setMenuColor(Qt::blue);
        b->setScreensaverTimeout(10s);
        log.clear();
        property.resetToDefaults();
        PROFILE_VERIFY_OPERATION(log);
        QCOMPARE(a->menuColor(), QColor(0xFF2800));
        QCOMPARE(b->screensaverTimeout(), 30s);
        // Forwarding is back after the reset.
        a->setMenuColor(Qt::blue);
        PROFILE_VERIFY_OPERATION(log);
    }

    void propertyClone()
    {
        MediaDockProperty property;
        const auto source = property.typedSubproperty(QStringLiteral("Kestrel"));
        source->setScreensaverTimeout(77s);
        SignalLog log(&property);
        const auto clone = std::dynamic_pointer_cast<MediaDockProperty>(property.clone());
        QVERIFY(clone);
        PROFILE_VERIFY_SILENT(log);
        const auto copied = clone->typedSubproperty(QStringLiteral("Kestrel"));
        QVERIFY(copied != source);
        QCOMPARE(copied->screensaverTimeout(), 77s);

        SignalLog cloneLog(clone.get());
        SignalLog sourceLog(source.get());
        copied->setScreensaverTimeout(5s);
        PROFILE_VERIFY_OPERATION(cloneLog);
        PROFILE_VERIFY_SILENT(log);
        PROFILE_VERIFY_SILENT(sourceLog);
        QCOMPARE(source->screensaverTimeout(), 77s);
    }
};

QTEST_GUILESS_MAIN(TestMediaDockSubproperty)
#include "tst_mediadock_subproperty.moc"
