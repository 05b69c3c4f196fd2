#include "ui/tutorial/TutorialModel.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

#include <QHash>

NV_STATIC_LOGGING_CATEGORY(lcTutorialContent, "ui.tutorial")

namespace Ui::Tutorial {

namespace {

// A piece of a description and what stands before it on its line.
struct Piece
{
    enum Mark { Plain, Bullet, SubBullet, Number };
    QString text;
    Mark mark = Plain;
    int number = 0;
};

Piece bullet(const QString &text) { return {text, Piece::Bullet}; }
Piece subBullet(const QString &text) { return {text, Piece::SubBullet}; }
Piece numbered(int n, const QString &text) { return {text, Piece::Number, n}; }

// The prefixes are not translated; only the pieces are.
QString joined(const QList<Piece> &pieces)
{
    static const QString bulletSign = QStringLiteral("\u2022 ");
    QStringList lines;
    for (const Piece &piece : pieces) {
        switch (piece.mark) {
        case Piece::Plain:
            lines.append(piece.text);
            break;
        case Piece::Bullet:
            lines.append(bulletSign + piece.text);
            break;
        case Piece::SubBullet:
            lines.append(QStringLiteral("   ") + bulletSign + piece.text);
            break;
        case Piece::Number:
            lines.append(QStringLiteral("%1. ").arg(piece.number) + piece.text);
            break;
        }
    }
    return lines.join(QLatin1Char('\n'));
}

QList<Piece> illuminationPieces(int step)
{
    switch (step) {
    case 1:
        return {{TutorialModel::tr("Here, you can fully control and personalize the lighting effects of your keyboard.")},
                {TutorialModel::tr("The General tab allows you to apply pre-configured effects to your entire keyboard quickly "
                                   "and easily.")},
                {TutorialModel::tr("Select from a variety of lighting effects and adjust the color, direction, speed and "
                                   "brightness to fine-tune the effects.")}};
    case 2:
        return {{TutorialModel::tr("Select individual keys or groups of keys to apply unique lighting effects.")},
                {TutorialModel::tr("Create Multiple Layers to stack different lighting styles and settings to achieve a "
                                   "multi-dimensional, vibrant look.")},
                {TutorialModel::tr("Adjust the color, direction, speed and brightness to fine-tune the effects.")}};
    default:
        return {{TutorialModel::tr("If you use Windows 11, you can manage your Norvane keyboard with Dynamic Lighting, a "
                                   "built-in feature designed to unify LED control systems.")},
                {TutorialModel::tr("To adjust its settings, go to Windows Settings.")}};
    }
}

} // namespace

QList<TutorialStep> TutorialModel::tutorialSteps(TutorialKey key) const
{
    const QString folder = QStringLiteral("qrc:/qt/qml/Nv/Tutorial/assets/%1/").arg(assetsLocale());
    QList<TutorialStep> steps;
    const auto add = [&](const QString &file, const QString &title, const QList<Piece> &pieces) {
        steps.append({key, QUrl(folder + file, QUrl::TolerantMode), title, joined(pieces)});
    };
    // The third lighting step sends the user to the system's own lighting
    // control: only where the system offers one.
    const int lightingSteps = dynamicLightingOffered() ? 3 : 2;
    switch (key) {
    case Application:
        add(QStringLiteral("app_1.webp"), tr("Welcome to Norvane Tavrin!"),
            {{tr("Thank you for choosing a Norvane product and for downloading the Tavrin Software.")},
             {tr("This short tutorial will guide you through the key features and settings of the app to help you get "
                 "started quickly.")},
             bullet(tr("You can skip the tutorial at any time.")),
             bullet(tr("If needed, you can restart it later from the application settings."))});
        add(QStringLiteral("app_2.webp"), tr("Basic Navigation"),
            {{tr("All your connected devices are displayed on the Home Screen.")},
             {tr("Hover over a device for quick access to its features. You can use the Side Navigation Menu as an "
                 "alternative to view your devices and settings.")}});
        add(QStringLiteral("app_3.webp"), tr("Software Settings"),
            {{tr("Here you can change general app settings, check for software updates and access links to service "
                 "resources and our socials, to stay connected!")}});
        add(QStringLiteral("app_4.webp"), tr("Profile Settings"),
            {{tr("Here, you can view all the profiles you've set up.")},
             {tr("For example, if you want specific settings to load automatically when you start a certain game, you "
                 "can configure them here.")},
             {tr("You can also enable and disable devices from profiles, except the default profile.")}});
        break;
    case Kestrel:
        for (int step = 1; step <= lightingSteps; ++step)
            add(QStringLiteral("KS_%1.webp").arg(step), tr("Create Personalized Illumination"), illuminationPieces(step));
        add(QStringLiteral("KS_4.webp"), tr("Discover your Kestrel"),
            {{tr("Customize it your way by creating custom bindings, shortcuts, and macros for the keyboard, numpad and "
                 "media dock.")},
             {tr("Pick the appropriate tab to create and manage the type of customization you prefer.")}});
        add(QStringLiteral("KS_5.webp"), tr("Discover your Kestrel"),
            {{tr("A portable numpad equipped with 8 customizable display keys, allowing you to assign specific "
                 "functions, shortcuts, or upload an image to fit your needs.")}});
        add(QStringLiteral("KS_6.webp"), tr("Discover your Kestrel"),
            {{tr("A multifunctional media dock that adapts dynamically to display:")},
             numbered(1, tr("Track information during playback.")),
             numbered(2, tr("Custom images or a clock when idle.")),
             numbered(3, tr("The media dock also features 4 remappable buttons, enabling you to manage:")),
             subBullet(tr("Profiles for tailored setups.")),
             subBullet(tr("Brightness and Illumination adjustments.")),
             subBullet(tr("Additional media and control functions for enhanced productivity."))});
        break;
    case Merlin:
        for (int step = 1; step <= lightingSteps; ++step)
            add(QStringLiteral("MR_%1.webp").arg(step), tr("Create Personalized Illumination"), illuminationPieces(step));
        add(QStringLiteral("MR_4.webp"), tr("Discover your Merlin"),
            {{tr("Customize it your way by creating custom bindings, shortcuts, and macros. Pick the appropriate tab to "
                 "create and manage the type of customization you prefer.")}});
        add(QStringLiteral("MR_5.webp"), tr("Discover your Merlin"),
            {{tr("A control wheel for precise sound adjustment, offering effortless volume control at your "
                 "fingertips.")},
             {tr("5 dedicated macro keys, providing quick access to play, pause, mute and other media functions.")}});
        break;
    case FalconArc:
        add(QStringLiteral("FA_1.webp"), tr("Discover your Falcon Arc"),
            {{tr("Customize it your way by creating custom bindings and macros.")},
             {tr("Pick the appropriate tab to create and manage the type of customization you prefer.")}});
        add(QStringLiteral("FA_2.webp"), tr("Discover your Falcon Arc"),
            {{tr("Configure the DPI levels on this screen and cycle through them using the button on the bottom of the "
                 "mouse.")}});
        add(QStringLiteral("FA_3.webp"), tr("Discover your Falcon Arc"),
            {{tr("The settings page for the Falcon Arc mouse offers a wide range of features to fine-tune precision to "
                 "your preference.")},
             {tr("For example, you can adjust the polling rate up to 8,000 Hz and configure sleep modes for wireless "
                 "use.")},
             {tr("For more details on each setting, click the tooltip button next to it.")}});
        break;
    }
    NV_ASSERT(!steps.isEmpty(), QStringLiteral("Tutorial data not found for %1").arg(int(key)));
    return steps;
}

std::optional<TutorialModel::TutorialKey> TutorialModel::tutorialKeyForDevice(const DeviceController &device)
{
    static const QHash<QString, TutorialKey> models {
        {QStringLiteral("Kestrel"), Kestrel},
        {QStringLiteral("Merlin"), Merlin},
        {QStringLiteral("Falcon Arc"), FalconArc},
    };
    const auto found = models.constFind(device.modelName());
    if (found == models.cend())
        return std::nullopt;
    return *found;
}

} // namespace Ui::Tutorial
