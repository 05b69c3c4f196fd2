// The pictures of the numpad image keys of one model and the property over
// all models: defaults, the crop normalisation of custom pictures, the
// signal discipline, reset and clone.

#include "profiles/common/SignalLog.h"
#include "profiles/properties/numpad/NumpadProperty.h"

#include <QTest>

#include <limits>

using namespace Profiles;
using namespace Profiles::Numpad;
using DeviceKey::Id;
using ProfileTest::SignalLog;

namespace {

const QUrl asset(QStringLiteral("file:///home/u/.local/share/Tavrin/assets/numpad/a.tvasset"));

Image custom(QRectF crop, const QUrl &source = asset)
{
    return Image{CustomImage{source, crop}};
}

QRectF cropOf(const Image &image)
{
    return std::get<CustomImage>(image.impl).cropRect;
}

} // namespace

class TestNumpadSubproperty : public QObject
{
    Q_OBJECT

private slots:
    void defaults()
    {
        NumpadSubproperty sub;
        QCOMPARE(sub.images().size(), 8);
        QCOMPARE(NumpadSubproperty::supportedKeys().size(), 8);
        for (int i = 0; i < 8; ++i) {
            const Id key = Id(132 + i);
            QVERIFY(NumpadSubproperty::supportedKeys().contains(key));
            const Image image = sub.image(key);
            QCOMPARE(image.type(), ImageType::Solid);
            QCOMPARE(std::get<SolidImage>(image.impl).source,
                     QUrl(QStringLiteral("qrc:/qt/qml/Nv/Style/assets/storage/numpad/solid/%1.webp").arg(i)));
        }
        QCOMPARE(std::get<SolidImage>(sub.image(Id::Key_NumpadImage3).impl).source,
                 QUrl(QStringLiteral("qrc:/qt/qml/Nv/Style/assets/storage/numpad/solid/3.webp")));
    }

    void defaultImagePerType()
    {
        const Image customImage = NumpadSubproperty::defaultImage(ImageType::Custom);
        QCOMPARE(customImage.type(), ImageType::Custom);
        QVERIFY(std::get<CustomImage>(customImage.impl).source.isEmpty());
        QCOMPARE(cropOf(customImage), QRectF(0, 0, 1, 1));
        QCOMPARE(customImage, Image{});
        QCOMPARE(std::get<SolidImage>(NumpadSubproperty::defaultImage(ImageType::Solid).impl).source,
                 QUrl(QStringLiteral("qrc:/qt/qml/Nv/Style/assets/storage/numpad/solid/0.webp")));
        QCOMPARE(std::get<BlackImage>(NumpadSubproperty::defaultImage(ImageType::Black).impl).source,
                 QUrl(QStringLiteral("qrc:/qt/qml/Nv/Style/assets/storage/numpad/black/0.webp")));
    }

    void customCropIsNormalized_data()
    {
        QTest::addColumn<QRectF>("given");
        QTest::addColumn<QRectF>("stored");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("too small, sticks out below") << QRectF(0.2, 0.9, 0.3, 0.3) << QRectF(0.2, 0.5, 0.5, 0.5);
        QTest::newRow("too wide, left of the picture") << QRectF(-0.1, 0, 2, 0.7) << QRectF(0, 0, 1, 0.7);
        QTest::newRow("inside already") << QRectF(0.25, 0.125, 0.5, 0.75) << QRectF(0.25, 0.125, 0.5, 0.75);
        QTest::newRow("negative size") << QRectF(0.3, 0.3, -1, -1) << QRectF(0.3, 0.3, 0.5, 0.5);
        QTest::newRow("not numbers") << QRectF(nan, inf, nan, -inf) << QRectF(0, 0, 1, 1);
        // A far wide or tall picture's crop of the key's shape is narrow or low.
        QTest::newRow("narrow, the whole height") << QRectF(0.3, 0, 0.05, 1) << QRectF(0.3, 0, 0.05, 1);
        QTest::newRow("low, the whole width") << QRectF(0, 0.95, 1, 0.05) << QRectF(0, 0.95, 1, 0.05);
        QTest::newRow("neither half wide nor half high, shape kept")
                << QRectF(0.1, 0.1, 0.02, 0.2) << QRectF(0.1, 0.1, 0.05, 0.5);
    }

    void customCropIsNormalized()
    {
        QFETCH(QRectF, given);
        QFETCH(QRectF, stored);
        NumpadSubproperty sub;
        SignalLog log(&sub);
        Image carried;
        connect(&sub, &NumpadSubproperty::imageChanged, this, [&](Id, const Image &image) { carried = image; });
        sub.setImage(Id::Key_NumpadImage5, custom(given));
        PROFILE_VERIFY_OPERATION(log, "imageChanged");
        QCOMPARE(cropOf(sub.image(Id::Key_NumpadImage5)), stored);
        QCOMPARE(carried, sub.image(Id::Key_NumpadImage5));
        // The same stored form again, from another rectangle or the same one.
        sub.setImage(Id::Key_NumpadImage5, custom(stored));
        sub.setImage(Id::Key_NumpadImage5, custom(given));
        PROFILE_VERIFY_SILENT(log);
    }

    void builtInImagesAreStoredAsGiven()
    {
        NumpadSubproperty sub;
        SignalLog log(&sub);
        sub.setImage(Id::Key_NumpadImage0, sub.image(Id::Key_NumpadImage0));
        PROFILE_VERIFY_SILENT(log);
        const Image black{BlackImage{QUrl(QStringLiteral("qrc:/anything/at/all.webp"))}};
        sub.setImage(Id::Key_NumpadImage0, black);
        PROFILE_VERIFY_OPERATION(log, "imageChanged");
        QCOMPARE(sub.image(Id::Key_NumpadImage0), black);
        // Another alternative with the same source differs.
        sub.setImage(Id::Key_NumpadImage0, Image{SolidImage{std::get<BlackImage>(black.impl).source}});
        PROFILE_VERIFY_OPERATION(log, "imageChanged");
    }

    void reset()
    {
        NumpadSubproperty sub;
        SignalLog log(&sub);
        sub.resetToDefaults();
        PROFILE_VERIFY_SILENT(log);
        sub.setImage(Id::Key_NumpadImage1, custom(QRectF(0, 0, 1, 1)));
        sub.setImage(Id::Key_NumpadImage7, NumpadSubproperty::defaultImage(ImageType::Black));
        log.clear();
        sub.resetToDefaults();
        PROFILE_VERIFY_OPERATION(log, "imageChanged", "imageChanged");
        QCOMPARE(sub.images(), NumpadSubproperty::defaultImages());
    }

    void propertyReset()
    {
        NumpadProperty property;
        SignalLog log(&property);
        const auto a = property.typedSubproperty(QStringLiteral("Kestrel"));
        const auto b = property.typedSubproperty(QStringLiteral("Merlin"));
        PROFILE_VERIFY_SILENT(log);
        QCOMPARE(property.subproperty(QStringLiteral("Kestrel")), a);
        a->setImage(Id::Key_NumpadImage2, custom(QRectF(0, 0, 1, 1)));
        b->setImage(Id::Key_NumpadImage2, custom(QRectF(0, 0, 1, 1)));
        QCOMPARE(log.take(), (QStringList{"changed", "changed"}));
        SignalLog aLog(a.get());
        SignalLog bLog(b.get());
        property.resetToDefaults();
        QCOMPARE(log.take(), QStringList{"changed"});
        PROFILE_VERIFY_OPERATION(aLog, "imageChanged");
        PROFILE_VERIFY_OPERATION(bLog, "imageChanged");
        property.resetToDefaults();
        PROFILE_VERIFY_SILENT(log);
        b->setImage(Id::Key_NumpadImage4, custom(QRectF(0, 0, 1, 1)));
        QCOMPARE(log.take(), QStringList{"changed"});
    }

    void cloneIsIndependent()
    {
        NumpadProperty property;
        property.typedSubproperty(QStringLiteral("Kestrel"))->setImage(Id::Key_NumpadImage6, custom(QRectF(0, 0, 1, 1)));
        const auto copy = std::dynamic_pointer_cast<NumpadProperty>(property.clone());
        QVERIFY(copy);
        SignalLog sourceLog(&property);
        SignalLog copyLog(copy.get());
        const auto copied = copy->typedSubproperty(QStringLiteral("Kestrel"));
        const auto source = property.typedSubproperty(QStringLiteral("Kestrel"));
        QVERIFY(copied != source);
        QCOMPARE(copied->images(), source->images());
        copied->setImage(Id::Key_NumpadImage6, NumpadSubproperty::defaultImage(ImageType::Solid));
        QCOMPARE(copyLog.take(), QStringList{"changed"});
        PROFILE_VERIFY_SILENT(sourceLog);
        QCOMPARE(source->image(Id::Key_NumpadImage6).type(), ImageType::Custom);
    }
};

QTEST_GUILESS_MAIN(TestNumpadSubproperty)
#include "tst_numpad_subproperty.moc"
