#include "qml/Style/AssetCatalogue.h"

#include <QStringList>

namespace TestBench {

namespace {

using Kind = CatalogueEntry::Kind;

// Icons of one folder that share a canvas: width and height as written,
// and a view box of the same size at the origin.
void addIcons(QList<CatalogueEntry> &entries, const QString &folder, int width, int height, const QString &names)
{
    for (const QString &name : names.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        entries.append({Kind::Svg, QStringLiteral("icons/%1/%2").arg(folder, name), QString::number(width),
                        QString::number(height), QRectF(0, 0, width, height), QSize(width, height)});
    }
}

// An icon that declares a canvas far larger than its view box; the sheet
// draws it at the size its siblings have.
void addOddIcon(QList<CatalogueEntry> &entries, const QString &folder, const QString &name, const QString &declared,
                QRectF viewBox, QSize shown)
{
    entries.append({Kind::Svg, QStringLiteral("icons/%1/%2").arg(folder, name), declared, declared, viewBox, shown});
}

QList<CatalogueEntry> buildCatalogue()
{
    QList<CatalogueEntry> entries;
    entries.append({Kind::Font, QStringLiteral("fonts/Inter.ttf"), {}, {}, {}, {}});
    entries.append({Kind::IconFile, QStringLiteral("icons/icon.ico"), {}, {}, {}, {}});
    entries.append({Kind::Svg, QStringLiteral("misc/shadow-right.svg"), QStringLiteral("50"), QStringLiteral("50"),
                    QRectF(), QSize(50, 50)});

    addIcons(entries, QStringLiteral("arrows"), 24, 24, QStringLiteral("arrow-narrow-up-right.svg down.svg left.svg right.svg up.svg"));
    addIcons(entries, QStringLiteral("battery"), 21, 20,
             QStringLiteral("charging.svg fully_charged.svg not_charging_0.svg not_charging_10.svg not_charging_20.svg "
                            "not_charging_40.svg not_charging_60.svg not_charging_80.svg not_charging_100.svg"));
    addIcons(entries, QStringLiteral("color_editors"), 24, 24, QStringLiteral("add_preset.svg"));
    addIcons(entries, QStringLiteral("connection"), 20, 20, QStringLiteral("wired.svg wireless.svg"));
    addIcons(entries, QStringLiteral("device_settings"), 24, 24,
             QStringLiteral("dpi.svg illumination.svg key-bindings.svg media-dock.svg settings.svg"));
    addIcons(entries, QStringLiteral("devices"), 24, 24, QStringLiteral("case.svg cooler.svg"));
    addOddIcon(entries, QStringLiteral("devices"), QStringLiteral("dongle.svg"), QStringLiteral("800px"),
               QRectF(0, 0, 24, 24), QSize(24, 24));
    addIcons(entries, QStringLiteral("devices"), 24, 24,
             QStringLiteral("fan.svg keyboard.svg monitor.svg mouse.svg psu.svg pump.svg"));
    addIcons(entries, QStringLiteral("directions"), 20, 20,
             QStringLiteral("clockwise.svg counterclockwise.svg down.svg left.svg right.svg up.svg"));
    addIcons(entries, QStringLiteral("fw_update"), 16, 16, QStringLiteral("error.svg no_internet.svg success.svg update.svg"));
    addIcons(entries, QStringLiteral("illumination_effects"), 21, 20, QStringLiteral("breathing.svg color-wave.svg"));
    addIcons(entries, QStringLiteral("illumination_effects"), 20, 20, QStringLiteral("empty.svg"));
    addIcons(entries, QStringLiteral("illumination_effects"), 21, 20, QStringLiteral("matrix.svg reactive.svg"));
    addIcons(entries, QStringLiteral("illumination_effects"), 20, 20, QStringLiteral("static.svg"));
    addIcons(entries, QStringLiteral("illumination_effects"), 21, 20, QStringLiteral("tornado.svg"));
    addIcons(entries, QStringLiteral("illustrations"), 64, 64,
             QStringLiteral("disabled-bindings.svg disabled-lightings.svg dynamic-lighting.svg"));
    addIcons(entries, QStringLiteral("illustrations"), 66, 64, QStringLiteral("empty-devices-list.svg"));
    addIcons(entries, QStringLiteral("illustrations"), 64, 64,
             QStringLiteral("empty-fn-key-selection.svg empty-items-list.svg empty-key-selection.svg "
                            "empty-macro-events-list.svg"));
    addOddIcon(entries, QStringLiteral("illustrations"), QStringLiteral("empty-notifications-list.svg"),
               QStringLiteral("800px"), QRectF(0, 0, 24, 24), QSize(64, 64));
    addIcons(entries, QStringLiteral("image_edit"), 20, 20, QStringLiteral("mirror.svg rotate-left.svg rotate-right.svg"));
    addIcons(entries, QStringLiteral("key_binding/backlight"), 21, 20,
             QStringLiteral("brightness-minus.svg brightness-plus.svg cycle-next.svg cycle-prev.svg select-mode.svg"));
    addIcons(entries, QStringLiteral("key_binding/media"), 21, 20,
             QStringLiteral("activate-specific-sound.svg mic-mute.svg mute.svg next-track.svg open-volume-mixer.svg "
                            "play-pause.svg prev-track.svg stop.svg volume-down.svg volume-up.svg"));
    addIcons(entries, QStringLiteral("key_binding/mouse"), 21, 20,
             QStringLiteral("backward.svg dpi.svg forward.svg left-button.svg mid-button.svg right-button.svg "
                            "scroll-down.svg scroll-left.svg scroll-right.svg scroll-up.svg"));
    addIcons(entries, QStringLiteral("key_binding/profile"), 21, 20,
             QStringLiteral("next.svg previous.svg profile-cycle.svg select-specific-profile.svg"));
    addIcons(entries, QStringLiteral("key_binding/shortcuts"), 21, 20, QStringLiteral("airplane-mode.svg"));
    addIcons(entries, QStringLiteral("key_binding/shortcuts"), 20, 20, QStringLiteral("calculator.svg"));
    addIcons(entries, QStringLiteral("key_binding/shortcuts"), 21, 20,
             QStringLiteral("close-application.svg copy.svg cut.svg hibernate-pc.svg lock-pc.svg"));
    addIcons(entries, QStringLiteral("key_binding/shortcuts"), 20, 20, QStringLiteral("mail.svg"));
    addIcons(entries, QStringLiteral("key_binding/shortcuts"), 21, 20,
             QStringLiteral("notepad.svg open-file-explorer.svg paint.svg paste.svg refresh.svg"));
    addIcons(entries, QStringLiteral("key_binding/shortcuts"), 20, 20, QStringLiteral("run_browser.svg"));
    addIcons(entries, QStringLiteral("key_binding/shortcuts"), 21, 20,
             QStringLiteral("shut-down-pc.svg sleep-pc.svg snipping-tool.svg system-settings.svg "
                            "tabbing-application.svg task-manager.svg xbox.svg"));
    addIcons(entries, QStringLiteral("key_binding/types"), 20, 20,
             QStringLiteral("backlight.svg default.svg disabled.svg macros.svg media.svg mouse.svg open-browser.svg "
                            "open-file.svg open-folder.svg profile.svg shortcuts.svg standard-keys.svg"));
    addIcons(entries, QStringLiteral("macro"), 68, 20, QStringLiteral("kb-plus-mouse.svg"));
    addIcons(entries, QStringLiteral("macro"), 24, 24, QStringLiteral("press.svg"));
    addIcons(entries, QStringLiteral("macro"), 21, 20, QStringLiteral("record.svg"));
    addIcons(entries, QStringLiteral("macro"), 24, 24, QStringLiteral("release.svg"));
    addIcons(entries, QStringLiteral("macro"), 20, 20, QStringLiteral("stop.svg"));
    addIcons(entries, QStringLiteral("media_dock"), 17, 16,
             QStringLiteral("backlight.svg brightness.svg clock.svg custom.svg profile.svg volume.svg"));
    addIcons(entries, QStringLiteral("other"), 24, 24,
             QStringLiteral("app-settings.svg check.svg close.svg edit.svg export.svg home.svg import.svg info.svg "
                            "move-down.svg move-up.svg plus.svg profile.svg reset.svg undo.svg"));
    addIcons(entries, QStringLiteral("other"), 20, 20, QStringLiteral("drag.svg favorite.svg file.svg folder.svg more.svg search.svg trash.svg"));
    addIcons(entries, QStringLiteral("other"), 16, 16, QStringLiteral("check-small.svg close-circle.svg"));
    addIcons(entries, QStringLiteral("other"), 14, 14, QStringLiteral("info-circle.svg"));
    addIcons(entries, QStringLiteral("other"), 12, 12, QStringLiteral("close-small.svg"));
    addIcons(entries, QStringLiteral("other"), 73, 16, QStringLiteral("norvane.svg"));
    // No width or height: the view box alone sets its size.
    entries.append({Kind::Svg, QStringLiteral("icons/other/busy-indicator.svg"), {}, {}, QRectF(0, 0, 56, 56),
                    QSize(56, 56)});
    addOddIcon(entries, QStringLiteral("other"), QStringLiteral("notification.svg"), QStringLiteral("800px"),
               QRectF(0, 0, 24, 24), QSize(24, 24));
    for (const QString &device : {QStringLiteral("keyboard"), QStringLiteral("mouse")})
        addIcons(entries, QStringLiteral("popup_image/") + device, 80, 124, QStringLiteral("create.svg no.svg sync.svg update.svg"));
    addIcons(entries, QStringLiteral("positions"), 20, 20, QStringLiteral("bottom.svg center.svg top.svg"));
    for (const QString &name : QStringLiteral("discord.svg fb.svg ig.svg reddit.svg tiktok.svg x.svg youtube.svg").split(QLatin1Char(' '))) {
        entries.append({Kind::Svg, QStringLiteral("icons/social/") + name, QStringLiteral("18"), QStringLiteral("18"),
                        QRectF(-2, -2, 20, 20), QSize(18, 18)});
    }
    addIcons(entries, QStringLiteral("status"), 16, 16,
             QStringLiteral("alert.svg alert_prev.svg error.svg no-internet.svg success.svg update.svg"));
    addIcons(entries, QStringLiteral("titlebar"), 14, 14, QStringLiteral("close.svg"));
    addIcons(entries, QStringLiteral("titlebar"), 62, 10, QStringLiteral("logo.svg"));
    addIcons(entries, QStringLiteral("titlebar"), 14, 14, QStringLiteral("maximize.svg minimize.svg restore.svg"));
    addIcons(entries, QStringLiteral("toast_status"), 20, 20, QStringLiteral("error.svg info.svg success.svg warning.svg"));

    for (const QString &set : {QStringLiteral("black"), QStringLiteral("solid")}) {
        for (int i = 0; i < 64; ++i) {
            const bool large = set == QStringLiteral("solid") && i == 51;
            entries.append({Kind::Picture, QStringLiteral("storage/numpad/%1/%2.webp").arg(set).arg(i), {}, {}, {},
                            large ? QSize(150, 150) : QSize(140, 140)});
        }
    }
    for (int i = 0; i < 4; ++i) {
        entries.append({Kind::Picture, QStringLiteral("storage/media_dock/%1.tvasset").arg(i), {}, {}, {}, QSize(640, 480)});
        entries.append({Kind::Picture, QStringLiteral("storage/media_dock/%1_preview.tvasset").arg(i), {}, {}, {},
                        QSize(187, 140)});
    }
    return entries;
}

} // namespace

QString CatalogueEntry::folder() const
{
    const qsizetype start = path.indexOf(QLatin1Char('/')) + 1;
    return path.mid(start, path.lastIndexOf(QLatin1Char('/')) - start);
}

QString CatalogueEntry::name() const
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

const QList<CatalogueEntry> &assetCatalogue()
{
    static const QList<CatalogueEntry> entries = buildCatalogue();
    return entries;
}

QList<CatalogueEntry> catalogueIcons()
{
    QList<CatalogueEntry> icons;
    for (const CatalogueEntry &entry : assetCatalogue()) {
        if (entry.kind == CatalogueEntry::Kind::Svg && entry.path.startsWith(QLatin1String("icons/")))
            icons.append(entry);
    }
    return icons;
}

} // namespace TestBench
