<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name>App::CompositionRoot</name>
    <message>
        <source>The settings file cannot be written, so changed settings will not be kept after Tavrin quits.</source>
        <translation>Die Einstellungsdatei kann nicht geschrieben werden, daher bleiben geänderte Einstellungen nach dem Beenden von Tavrin nicht erhalten.</translation>
    </message>
    <message>
        <source>The disk is full, so changed settings cannot be written yet. They are written once there is room on the disk.</source>
        <translation>Der Datenträger ist voll, daher können geänderte Einstellungen noch nicht geschrieben werden. Sie werden geschrieben, sobald auf dem Datenträger wieder Platz ist.</translation>
    </message>
    <message>
        <source>The profile files cannot be written, so changed profile settings will not be kept after Tavrin quits.</source>
        <translation>Die Profildateien können nicht geschrieben werden, daher bleiben geänderte Profileinstellungen nach dem Beenden von Tavrin nicht erhalten.</translation>
    </message>
    <message>
        <source>The disk is full, so changed profile settings cannot be written yet. They are written once there is room on the disk.</source>
        <translation>Der Datenträger ist voll, daher können geänderte Profileinstellungen noch nicht geschrieben werden. Sie werden geschrieben, sobald auf dem Datenträger wieder Platz ist.</translation>
    </message>
    <message>
        <source>The settings file can be written again: the changed settings are kept.</source>
        <translation>Die Einstellungsdatei kann wieder geschrieben werden: Die geänderten Einstellungen bleiben erhalten.</translation>
    </message>
    <message>
        <source>The profile files can be written again: the changed profile settings are kept.</source>
        <translation>Die Profildateien können wieder geschrieben werden: Die geänderten Profileinstellungen bleiben erhalten.</translation>
    </message>
    <message>
        <source>A device did not take the lighting sent to it, so its lights may differ from what Tavrin shows.</source>
        <translation>Ein Gerät hat die ihm gesendete Beleuchtung nicht übernommen, daher können seine Leuchten von der Anzeige in Tavrin abweichen.</translation>
    </message>
    <message>
        <source>The devices take their lighting again: their lights are as Tavrin shows them.</source>
        <translation>Die Geräte übernehmen ihre Beleuchtung wieder: Ihre Leuchten entsprechen der Anzeige in Tavrin.</translation>
    </message>
    <message>
        <source>Tavrin cannot write its log files in %1, so this run keeps no log to export.</source>
        <translation>Tavrin kann seine Logdateien nicht in %1 schreiben, daher hat dieser Lauf keine Logs zum Exportieren.</translation>
    </message>
    <message>
        <source>The settings file %1 was not yours, so Tavrin set it aside and started with the default settings.</source>
        <translation>Die Einstellungsdatei %1 gehörte nicht Ihnen, daher hat Tavrin sie beiseitegelegt und mit den Standardeinstellungen begonnen.</translation>
    </message>
    <message>
        <source>The settings file %1 is not yours, and Tavrin cannot set it aside, so it started with the default settings.</source>
        <translation>Die Einstellungsdatei %1 gehört nicht Ihnen, und Tavrin kann sie nicht beiseitelegen, daher hat es mit den Standardeinstellungen begonnen.</translation>
    </message>
    <message>
        <source>The settings file cannot be written while another user&apos;s file at %1 cannot be set aside. Move or remove it, and the changed settings are kept.</source>
        <translation>Die Einstellungsdatei kann nicht geschrieben werden, solange die Datei eines anderen Benutzers unter %1 nicht beiseitegelegt werden kann. Verschieben oder entfernen Sie sie, dann bleiben die geänderten Einstellungen erhalten.</translation>
    </message>
    <message>
        <source>The settings file cannot be written while %1 is in the way of its lock. Move or remove it, and the changed settings are kept.</source>
        <translation>Die Einstellungsdatei kann nicht geschrieben werden, solange %1 ihrer Sperre im Weg ist. Verschieben oder entfernen Sie es, dann bleiben die geänderten Einstellungen erhalten.</translation>
    </message>
    <message>
        <source>Installing the firmware of %1</source>
        <translation>Firmware von %1 wird installiert</translation>
    </message>
</context>
<context>
    <name>App::FailedInstallationReport</name>
    <message>
        <source>Firmware update failed</source>
        <translation>Firmware-Update fehlgeschlagen</translation>
    </message>
    <message>
        <source>The firmware update of %1 failed, and Tavrin ended as asked. Connect the device, start Tavrin and update it again.</source>
        <translation>Das Firmware-Update von %1 ist fehlgeschlagen, und Tavrin wurde wie angefordert beendet. Schließen Sie das Gerät an, starten Sie Tavrin und aktualisieren Sie es erneut.</translation>
    </message>
    <message>
        <source>The firmware update of %1 failed when Tavrin ran last. Update it again from its product settings.</source>
        <translation>Das Firmware-Update von %1 ist beim letzten Lauf von Tavrin fehlgeschlagen. Aktualisieren Sie es erneut über seine Produkteinstellungen.</translation>
    </message>
</context>
<context>
    <name>ApplicationMenu</name>
    <message>
        <source>Home</source>
        <translation>Startseite</translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation>Benachrichtigungen</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
</context>
<context>
    <name>AssetsGridView</name>
    <message>
        <source>Select Image</source>
        <translation>Bild auswählen</translation>
    </message>
</context>
<context>
    <name>AssetsStorage::IAssetsStorage</name>
    <message>
        <source>"%1" cannot be read as a picture.</source>
        <translation>„%1“ kann nicht als Bild gelesen werden.</translation>
    </message>
    <message>
        <source>"%1" could not be stored with your pictures.</source>
        <translation>„%1“ konnte nicht bei Ihren Bildern gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>AssetsStorage::ImageAssetsStorage</name>
    <message>
        <source>Images</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source>"%1" is too large: %2 × %3 pixels, at most %4 megapixels.</source>
        <translation>„%1“ ist zu groß: %2 × %3 Pixel, höchstens %4 Megapixel.</translation>
    </message>
</context>
<context>
    <name>BannerArtwork</name>
    <message>
        <source>Norvane Community</source>
        <translation>Norvane-Community</translation>
    </message>
    <message>
        <source>Tips · Profiles · Firmware news</source>
        <translation>Tipps · Profile · Firmware-News</translation>
    </message>
</context>
<context>
    <name>BasicNotificationDelegate</name>
    <message>
        <source>View patch notes</source>
        <translation>Patchnotizen anzeigen</translation>
    </message>
    <message>
        <source>Go to Settings</source>
        <translation>Zu den Einstellungen</translation>
    </message>
</context>
<context>
    <name>ColorPickerPopup</name>
    <message>
        <source>Color settings</source>
        <translation>Farbeinstellungen</translation>
    </message>
</context>
<context>
    <name>ComboBox</name>
    <message>
        <source>Empty</source>
        <translation>Leer</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Auswählen</translation>
    </message>
</context>
<context>
    <name>ConfirmationDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>DelegateNameEditor</name>
    <message>
        <source>A name cannot be empty.</source>
        <translation>Ein Name darf nicht leer sein.</translation>
    </message>
    <message>
        <source>Names have at most %1 characters; emoji and some accented letters count as more than one.</source>
        <translation>Namen haben höchstens %1 Zeichen; Emojis und manche Buchstaben mit Akzent zählen mehrfach.</translation>
    </message>
</context>
<context>
    <name>DeviceDelegate</name>
    <message>
        <source>The device is currently used by another application. Please close it to proceed.</source>
        <translation>Das Gerät wird gerade von einer anderen Anwendung verwendet. Bitte schließen Sie diese, um fortzufahren.</translation>
    </message>
    <message>
        <source>A firmware update is required to continue using the device.</source>
        <translation>Ein Firmware-Update ist erforderlich, um das Gerät weiter zu verwenden.</translation>
    </message>
    <message>
        <source>Something went wrong while detecting the device. Please replug it.</source>
        <translation>Beim Erkennen des Geräts ist ein Fehler aufgetreten. Bitte stecken Sie es erneut ein.</translation>
    </message>
    <message>
        <source>Something went wrong while detecting the device.</source>
        <translation>Beim Erkennen des Geräts ist ein Fehler aufgetreten.</translation>
    </message>
    <message>
        <source>To ensure the best experience with your device, a quick firmware update is required. This will unlock all features and optimize performance. It only takes a moment - let’s get you set up!</source>
        <translation>Für die beste Erfahrung mit Ihrem Gerät ist ein kurzes Firmware-Update erforderlich. Es schaltet alle Funktionen frei und optimiert die Leistung. Es dauert nur einen Moment – legen wir los!</translation>
    </message>
    <message>
        <source>Please connect both the mouse and dongle to proceed with update</source>
        <translation>Bitte schließen Sie Maus und Empfänger an, um das Update durchzuführen</translation>
    </message>
    <message>
        <source>Your device was not detected correctly. Try unplugging and reconnecting it to ensure a proper connection. </source>
        <translation>Ihr Gerät wurde nicht richtig erkannt. Ziehen Sie es ab und schließen Sie es wieder an, um eine einwandfreie Verbindung herzustellen. </translation>
    </message>
    <message>
        <source>If the issue persists, reset the device to its default settings. </source>
        <translation>Wenn das Problem weiterhin besteht, setzen Sie das Gerät auf seine Standardeinstellungen zurück. </translation>
    </message>
    <message>
        <source>If the problem remains, &lt;a href="%1"&gt;contact support&lt;/a&gt; for further assistance.</source>
        <translation>Wenn das Problem bleibt, &lt;a href="%1"&gt;wenden Sie sich an den Support&lt;/a&gt;, um weitere Hilfe zu erhalten.</translation>
    </message>
    <message>
        <source>The wireless receiver is connected but the device is currently off</source>
        <translation>Der Funkempfänger ist verbunden, aber das Gerät ist ausgeschaltet</translation>
    </message>
    <message>
        <source>Reset to Default</source>
        <translation>Auf Standard zurücksetzen</translation>
    </message>
    <message>
        <source>Update the firmware</source>
        <translation>Firmware aktualisieren</translation>
    </message>
</context>
<context>
    <name>DeviceFactoryResetDialog</name>
    <message>
        <source>Reset device "%1" to factory settings?</source>
        <translation>Gerät „%1“ auf Werkseinstellungen zurücksetzen?</translation>
    </message>
    <message>
        <source>You are about to reset "%1" device to factory settings.&lt;br/&gt;Device will reconnect after reset operation.</source>
        <translation>Sie sind dabei, das Gerät „%1“ auf Werkseinstellungen zurückzusetzen.&lt;br/&gt;Das Gerät verbindet sich nach dem Zurücksetzen erneut.</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
</context>
<context>
    <name>DeviceKey</name>
    <message>
        <source>Left Button</source>
        <translation>Linke Taste</translation>
    </message>
    <message>
        <source>Right Button</source>
        <translation>Rechte Taste</translation>
    </message>
    <message>
        <source>Middle Button</source>
        <translation>Mittlere Taste</translation>
    </message>
    <message>
        <source>Mouse Forward</source>
        <translation>Maus vorwärts</translation>
    </message>
    <message>
        <source>Mouse Back</source>
        <translation>Maus zurück</translation>
    </message>
    <message>
        <source>Scroll Wheel Up</source>
        <translation>Mausrad hoch</translation>
    </message>
    <message>
        <source>Scroll Wheel Down</source>
        <translation>Mausrad runter</translation>
    </message>
    <message>
        <source>DPI Button</source>
        <translation>DPI-Taste</translation>
    </message>
    <message>
        <source>Scroll Left</source>
        <translation>Links scrollen</translation>
    </message>
    <message>
        <source>Scroll Right</source>
        <translation>Rechts scrollen</translation>
    </message>
    <message>
        <source>Wheel press</source>
        <translation>Drehrad drücken</translation>
    </message>
    <message>
        <source>Wheel rotate left</source>
        <translation>Drehrad links drehen</translation>
    </message>
    <message>
        <source>Wheel rotate right</source>
        <translation>Drehrad rechts drehen</translation>
    </message>
    <message>
        <source>Wheel ring</source>
        <translation>Drehradring</translation>
    </message>
    <message>
        <source>Dock Left</source>
        <translation>Dock links</translation>
    </message>
    <message>
        <source>Dock Right</source>
        <translation>Dock rechts</translation>
    </message>
    <message>
        <source>Left Button (MB1)</source>
        <translation>Linke Taste (MB1)</translation>
    </message>
    <message>
        <source>Right Button (MB2)</source>
        <translation>Rechte Taste (MB2)</translation>
    </message>
    <message>
        <source>Middle Button (MB3)</source>
        <translation>Mittlere Taste (MB3)</translation>
    </message>
    <message>
        <source>Forward (MB5)</source>
        <translation>Vorwärts (MB5)</translation>
    </message>
    <message>
        <source>Backward (MB4)</source>
        <translation>Zurück (MB4)</translation>
    </message>
    <message>
        <source>Scroll Left Button</source>
        <translation>Taste Links scrollen</translation>
    </message>
    <message>
        <source>Scroll Right Button</source>
        <translation>Taste Rechts scrollen</translation>
    </message>
    <message>
        <source>Wheel rotate ccw</source>
        <translation>Drehrad gegen den Uhrzeigersinn</translation>
    </message>
    <message>
        <source>Wheel rotate cw</source>
        <translation>Drehrad im Uhrzeigersinn</translation>
    </message>
    <message>
        <source>Media Dock Left Button</source>
        <translation>Linke Taste des Media Docks</translation>
    </message>
    <message>
        <source>Media Dock Right Button</source>
        <translation>Rechte Taste des Media Docks</translation>
    </message>
    <message>
        <source>Menu Key</source>
        <translation>Menütaste</translation>
    </message>
    <message>
        <source>Key 1</source>
        <translation>Taste 1</translation>
    </message>
    <message>
        <source>Image Key 1</source>
        <translation>Bildtaste 1</translation>
    </message>
    <message>
        <source>Key 2</source>
        <translation>Taste 2</translation>
    </message>
    <message>
        <source>Image Key 2</source>
        <translation>Bildtaste 2</translation>
    </message>
    <message>
        <source>Key 3</source>
        <translation>Taste 3</translation>
    </message>
    <message>
        <source>Image Key 3</source>
        <translation>Bildtaste 3</translation>
    </message>
    <message>
        <source>Key 4</source>
        <translation>Taste 4</translation>
    </message>
    <message>
        <source>Image Key 4</source>
        <translation>Bildtaste 4</translation>
    </message>
    <message>
        <source>Key 5</source>
        <translation>Taste 5</translation>
    </message>
    <message>
        <source>Image Key 5</source>
        <translation>Bildtaste 5</translation>
    </message>
    <message>
        <source>Key 6</source>
        <translation>Taste 6</translation>
    </message>
    <message>
        <source>Image Key 6</source>
        <translation>Bildtaste 6</translation>
    </message>
    <message>
        <source>Key 7</source>
        <translation>Taste 7</translation>
    </message>
    <message>
        <source>Image Key 7</source>
        <translation>Bildtaste 7</translation>
    </message>
    <message>
        <source>Key 8</source>
        <translation>Taste 8</translation>
    </message>
    <message>
        <source>Image Key 8</source>
        <translation>Bildtaste 8</translation>
    </message>
</context>
<context>
    <name>DpiLevelItem</name>
    <message>
        <source>The active DPI level cannot be disabled.</source>
        <translation>Die aktive DPI-Stufe kann nicht deaktiviert werden.</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Aktiv</translation>
    </message>
</context>
<context>
    <name>DpiPanel</name>
    <message>
        <source>DPI</source>
        <translation>DPI</translation>
    </message>
    <message>
        <source>DPI Levels</source>
        <translation>DPI-Stufen</translation>
    </message>
    <message>
        <source>Adjusting DPI levels allows you to control the sensitivity of your mouse.</source>
        <translation>Mit den DPI-Stufen stellen Sie die Empfindlichkeit Ihrer Maus ein.</translation>
    </message>
    <message>
        <source>Reset DPI to default</source>
        <translation>DPI auf Standard zurücksetzen</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
</context>
<context>
    <name>FwUpdateConfirmationDialog</name>
    <message>
        <source>Firmware Updates Available</source>
        <translation>Firmware-Updates verfügbar</translation>
    </message>
    <message>
        <source>A new firmware version is available. Updating the firmware is important to ensure optimal performance, improved features, and compatibility with the latest updates. It can take up to 2 minutes. Would you like to update it now?</source>
        <translation>Eine neue Firmware-Version ist verfügbar. Ein Firmware-Update ist wichtig für optimale Leistung, verbesserte Funktionen und die Kompatibilität mit den neuesten Updates. Es kann bis zu 2 Minuten dauern. Möchten Sie jetzt aktualisieren?</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aktualisieren</translation>
    </message>
</context>
<context>
    <name>FwUpdatePopup</name>
    <message>
        <source>Firmware Update</source>
        <translation>Firmware-Update</translation>
    </message>
    <message>
        <source>A crucial firmware update is currently being installed on your device. It can take up to 2 minutes. Please do not close the application or disconnect the device until the update is fully complete.</source>
        <translation>Ein wichtiges Firmware-Update wird gerade auf Ihrem Gerät installiert. Das kann bis zu 2 Minuten dauern. Bitte schließen Sie die Anwendung nicht und trennen Sie das Gerät nicht, bis das Update vollständig abgeschlossen ist.</translation>
    </message>
    <message>
        <source>The firmware update is complete. Your device is ready to use.</source>
        <translation>Das Firmware-Update ist abgeschlossen. Ihr Gerät ist einsatzbereit.</translation>
    </message>
    <message>
        <source>The firmware update was not completed.</source>
        <translation>Das Firmware-Update wurde nicht abgeschlossen.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Abschließen</translation>
    </message>
    <message>
        <source>Tavrin ends once the installation has ended.</source>
        <translation>Tavrin wird nach Abschluss der Installation beendet.</translation>
    </message>
    <message>
        <source>The logout was put off until the installation has ended. Log out again then.</source>
        <translation>Die Abmeldung wurde bis zum Ende der Installation aufgeschoben. Melden Sie sich danach erneut ab.</translation>
    </message>
</context>
<context>
    <name>FwUpdateUi::FwSuccessfulUpdateNotification</name>
    <message>
        <source>Firmware update version %1 for %2 installed</source>
        <translation>Firmware-Update Version %1 für %2 installiert</translation>
    </message>
</context>
<context>
    <name>FwUpdateUtils::FwUpdateProcessesManager</name>
    <message>
        <source>Preparation for Installation</source>
        <translation>Vorbereitung der Installation</translation>
    </message>
    <message>
        <source>Firmware Installation</source>
        <translation>Firmware-Installation</translation>
    </message>
    <message>
        <source>Device Restart</source>
        <translation>Neustart des Geräts</translation>
    </message>
</context>
<context>
    <name>FwVersionView</name>
    <message>
        <source>v %1</source>
        <translation>v %1</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>New v %1</source>
        <translation>Neu: v %1</translation>
    </message>
    <message>
        <source>Checking...</source>
        <translation>Suche...</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Updating...</source>
        <translation>Wird aktualisiert...</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Nach Updates suchen</translation>
    </message>
    <message>
        <source>To continue, turn on your device, connect it via USB cable</source>
        <translation>Schalten Sie Ihr Gerät zum Fortfahren ein und verbinden Sie es per USB-Kabel</translation>
    </message>
    <message>
        <source>Firmware Version</source>
        <translation>Firmware-Version</translation>
    </message>
    <message>
        <source>Multi-module device</source>
        <translation>Gerät mit mehreren Modulen</translation>
    </message>
</context>
<context>
    <name>HomeScreen</name>
    <message>
        <source>No devices detected.&lt;br/&gt;Please connect your device.</source>
        <translation>Keine Geräte erkannt.&lt;br/&gt;Bitte schließen Sie Ihr Gerät an.</translation>
    </message>
    <message>
        <source>Learn more how to connect</source>
        <translation>Mehr zum Anschließen erfahren</translation>
    </message>
</context>
<context>
    <name>ImageCropEditor</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
</context>
<context>
    <name>InactiveDeviceSessionPopup</name>
    <message>
        <source>Active Session Warning</source>
        <translation>Warnung: aktive Sitzung</translation>
    </message>
    <message>
        <source>Active session detected. Please terminate it to proceed.</source>
        <translation>Aktive Sitzung erkannt. Bitte beenden Sie sie, um fortzufahren.</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Weiter</translation>
    </message>
</context>
<context>
    <name>InfoDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>IntNumberInput</name>
    <message>
        <source>%1 is out of range: from %2 to %3.</source>
        <translation>%1 liegt außerhalb des Bereichs: von %2 bis %3.</translation>
    </message>
    <message>
        <source>%1 is not a number.</source>
        <translation>%1 ist keine Zahl.</translation>
    </message>
</context>
<context>
    <name>KeyboardLayoutSelectorRow</name>
    <message>
        <source>Layout</source>
        <translation>Layout</translation>
    </message>
    <message>
        <source>You can change the keyboard layout.</source>
        <translation>Hier ändern Sie das Tastaturlayout.</translation>
    </message>
    <message>
        <source>Keyboard layout change</source>
        <translation>Tastaturlayout ändern</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>You are about to change the keyboard layout to %1. This will reset the device to factory settings.</source>
        <translation>Sie ändern das Tastaturlayout auf %1. Dabei wird das Gerät auf die Werkseinstellungen zurückgesetzt.</translation>
    </message>
</context>
<context>
    <name>KeyboardProductSettings</name>
    <message>
        <source>Game mode</source>
        <translation>Spielmodus</translation>
    </message>
    <message>
        <source>Press %1 to turn on/off Game Mode. Game Mode disables the key combinations below to avoid accidental minimizing in the heat of battle.</source>
        <translation>Drücken Sie %1, um den Spielmodus ein- oder auszuschalten. Der Spielmodus sperrt die Tastenkombinationen unten, damit im Eifer des Gefechts nichts versehentlich minimiert wird.</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>EIN</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>AUS</translation>
    </message>
    <message>
        <source>Disable SHIFT + TAB</source>
        <translation>SHIFT + TAB sperren</translation>
    </message>
    <message>
        <source>Disable ALT + F4</source>
        <translation>ALT + F4 sperren</translation>
    </message>
    <message>
        <source>Disable Windows Key</source>
        <translation>Windows-Taste sperren</translation>
    </message>
    <message>
        <source>Disable ALT + TAB</source>
        <translation>ALT + TAB sperren</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Tavrin</source>
        <translation>Tavrin</translation>
    </message>
</context>
<context>
    <name>MainWindowContent</name>
    <message>
        <source>Reboot</source>
        <translation>Neu starten</translation>
    </message>
</context>
<context>
    <name>MediaDockAssetsPanel</name>
    <message>
        <source>Apply</source>
        <translation>Übernehmen</translation>
    </message>
</context>
<context>
    <name>MediaDockAssetsPopup</name>
    <message>
        <source>Image settings</source>
        <translation>Bildeinstellungen</translation>
    </message>
    <message>
        <source>Minimum image size for the device screen is %1. To avoid artifacts, we recommend using higher resolution images.</source>
        <translation>Die Mindestgröße eines Bildes für den Gerätebildschirm beträgt %1. Um Artefakte zu vermeiden, empfehlen wir Bilder mit höherer Auflösung.</translation>
    </message>
</context>
<context>
    <name>MediaDockImageSelector</name>
    <message>
        <source>Please wait, the image is loading on the device</source>
        <translation>Bitte warten, das Bild wird auf das Gerät geladen</translation>
    </message>
</context>
<context>
    <name>MediaDockLayoutView</name>
    <message>
        <source>This button can be remapped only at the Key Binding tab. Double-click to go to the Key Binding tab.&lt;br/&gt;You need to activate the “CUSTOM” mode on the display to use these rebinds be active.</source>
        <translation>Diese Taste kann nur im Tab „Tastenbelegung“ neu belegt werden. Doppelklicken Sie, um zum Tab „Tastenbelegung“ zu wechseln.&lt;br/&gt;Aktivieren Sie auf dem Display den Modus „CUSTOM“, damit diese Belegungen wirksam werden.</translation>
    </message>
</context>
<context>
    <name>MediaDockSettings</name>
    <message>
        <source>Menu color</source>
        <translation>Menüfarbe</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Ändern</translation>
    </message>
    <message>
        <source>Idle graphic</source>
        <translation>Ruhebild</translation>
    </message>
    <message>
        <source>This image will appear on the display when it is not used for a while.</source>
        <translation>Dieses Bild erscheint auf dem Display, wenn es eine Weile nicht benutzt wird.</translation>
    </message>
    <message>
        <source>Show idle image after</source>
        <translation>Ruhebild anzeigen nach</translation>
    </message>
    <message>
        <source>sec</source>
        <translation>Sek.</translation>
    </message>
    <message>
        <source>Turn off screen after</source>
        <translation>Bildschirm ausschalten nach</translation>
    </message>
    <message>
        <source>Reset screen settings</source>
        <translation>Bildschirmeinstellungen zurücksetzen</translation>
    </message>
    <message>
        <source>Affects Screen Settings configuration only.</source>
        <translation>Betrifft nur die Bildschirmeinstellungen.</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Ansicht</translation>
    </message>
    <message>
        <source>The standard idle image is the Norvane logo. Click on the image to select a different graphic, or upload your own.</source>
        <translation>Das Standard-Ruhebild ist das Norvane-Logo. Klicken Sie auf das Bild, um eine andere Grafik auszuwählen oder eine eigene hochzuladen.</translation>
    </message>
    <message>
        <source>Clock type</source>
        <translation>Uhrformat</translation>
    </message>
    <message>
        <source>Select displayed clock format.</source>
        <translation>Wählen Sie das angezeigte Uhrformat.</translation>
    </message>
</context>
<context>
    <name>MediaDockSettingsPanel</name>
    <message>
        <source>Media Dock</source>
        <translation>Media Dock</translation>
    </message>
</context>
<context>
    <name>MouseProductSettings</name>
    <message>
        <source>Power saving mode</source>
        <translation>Energiesparmodus</translation>
    </message>
    <message>
        <source>Enables balanced performance settings to maximize your wireless usage by limiting polling rate, tracking speed and acceleration.</source>
        <translation>Schaltet ausgewogene Leistungseinstellungen ein: Polling-Rate, Tracking-Geschwindigkeit und Beschleunigung werden begrenzt, damit die Maus kabellos länger durchhält.</translation>
    </message>
    <message>
        <source>Sensor</source>
        <translation>Sensor</translation>
    </message>
    <message>
        <source>Sensitivity</source>
        <translation>Empfindlichkeit</translation>
    </message>
    <message>
        <source>You can adjust your mouse cursor sensitivity. Choose from %1 sensitivity levels.</source>
        <translation>Hier stellen Sie die Empfindlichkeit des Mauszeigers ein. Wählen Sie aus %1 Stufen.</translation>
    </message>
    <message>
        <source>Lift-off distance</source>
        <translation>Abhebedistanz</translation>
    </message>
    <message>
        <source>Adjust how high the mouse can be lifted before the sensor stops tracking movement.</source>
        <translation>Legt fest, wie hoch die Maus angehoben werden kann, bevor der Sensor keine Bewegung mehr erfasst.</translation>
    </message>
    <message>
        <source>Angle snapping</source>
        <translation>Winkelkorrektur</translation>
    </message>
    <message>
        <source>Helps smooth out your mouse movements into straight lines.</source>
        <translation>Glättet Mausbewegungen zu geraden Linien.</translation>
    </message>
    <message>
        <source>Ripple control</source>
        <translation>Ripple-Kontrolle</translation>
    </message>
    <message>
        <source>Smooths minor input fluctuations for more stable and precise cursor movement.</source>
        <translation>Glättet kleine Schwankungen der Eingabe für eine ruhigere und genauere Zeigerbewegung.</translation>
    </message>
    <message>
        <source>Motion sync</source>
        <translation>Bewegungssynchronisierung</translation>
    </message>
    <message>
        <source>Enhances cursor alignment with mouse movements for smoother tracking.</source>
        <translation>Stimmt den Zeiger besser auf die Mausbewegung ab, für ein flüssigeres Tracking.</translation>
    </message>
    <message>
        <source>Buttons</source>
        <translation>Tasten</translation>
    </message>
    <message>
        <source>Click speed</source>
        <translation>Klickgeschwindigkeit</translation>
    </message>
    <message>
        <source>Set how fast clicks are registered. Choose from %1 speed levels for responsiveness.</source>
        <translation>Legt fest, wie schnell Klicks erkannt werden. Wählen Sie aus %1 Geschwindigkeitsstufen.</translation>
    </message>
    <message>
        <source>Button response time</source>
        <translation>Tastenreaktionszeit</translation>
    </message>
    <message>
        <source>Set the delay for each click. If you click really fast, a longer delay can make sure that your clicks are properly registered in some applications.</source>
        <translation>Legt die Verzögerung für jeden Klick fest. Wenn Sie sehr schnell klicken, sorgt eine längere Verzögerung dafür, dass Ihre Klicks in manchen Anwendungen richtig erkannt werden.</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>Battery</source>
        <translation>Akku</translation>
    </message>
    <message>
        <source>Soft Sleep</source>
        <translation>Leichter Ruhezustand</translation>
    </message>
    <message>
        <source>Saves power during short inactivity. Wakes with any movement or click.</source>
        <translation>Spart Energie bei kurzer Inaktivität. Wacht bei jeder Bewegung oder jedem Klick auf.</translation>
    </message>
    <message>
        <source>Deep Sleep</source>
        <translation>Tiefer Ruhezustand</translation>
    </message>
    <message>
        <source>Maximizes battery saving. Wakes with a button press.</source>
        <translation>Spart am meisten Akku. Wacht mit einem Tastendruck auf.</translation>
    </message>
    <message>
        <source>Power Saving Mode</source>
        <translation>Energiesparmodus</translation>
    </message>
    <message>
        <source>High polling rates use more energy and are disabled in power saving mode. The USB polling rate has been set to 1000 Hz.</source>
        <translation>Hohe Polling-Raten verbrauchen mehr Energie und sind im Energiesparmodus gesperrt. Die USB-Polling-Rate wurde auf 1000 Hz gesetzt.</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
</context>
<context>
    <name>NameUtils</name>
    <message>
        <source>copy</source>
        <translation>Kopie</translation>
    </message>
    <message>
        <source>imported</source>
        <translation>importiert</translation>
    </message>
</context>
<context>
    <name>NotificationsListPanel</name>
    <message>
        <source>Notifications</source>
        <translation>Benachrichtigungen</translation>
    </message>
    <message>
        <source>You do not have&lt;br/&gt;any notifications</source>
        <translation>Sie haben keine&lt;br/&gt;Benachrichtigungen</translation>
    </message>
</context>
<context>
    <name>PatchNotesPopup</name>
    <message>
        <source>Patch notes for %1 version %2</source>
        <translation>Patchnotizen für %1, Version %2</translation>
    </message>
    <message>
        <source>Patch notes for version %1</source>
        <translation>Patchnotizen für Version %1</translation>
    </message>
</context>
<context>
    <name>PatchNotesView</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Install now</source>
        <translation>Jetzt installieren</translation>
    </message>
</context>
<context>
    <name>PollingRateSettingsView</name>
    <message>
        <source>USB Polling rate</source>
        <translation>USB-Polling-Rate</translation>
    </message>
    <message>
        <source>A higher polling rate increases the precision of your mouse's tracking. With power saving mode active, higher polling rates are disabled to increase battery life.</source>
        <translation>Eine höhere Polling-Rate macht das Tracking Ihrer Maus genauer. Bei aktivem Energiesparmodus sind hohe Polling-Raten gesperrt, damit der Akku länger hält.</translation>
    </message>
</context>
<context>
    <name>PresetDelegate</name>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
</context>
<context>
    <name>PresetsViewBase</name>
    <message>
        <source>Presets</source>
        <translation>Voreinstellungen</translation>
    </message>
    <message>
        <source>This is your presets. Right click on the color to see options.</source>
        <translation>Dies sind Ihre voreingestellten Farben. Klicken Sie mit rechts auf eine Farbe, um das Optionsmenü zu öffnen.</translation>
    </message>
    <message>
        <source>Click here to add the selected custom color to your presets</source>
        <translation>Aktuelle Farbe zu Ihren Voreinstellungen hinzufügen</translation>
    </message>
    <message>
        <source>You reached the maximum number of colors.</source>
        <translation>Sie haben die maximale Anzahl an Farben erreicht.</translation>
    </message>
    <message>
        <source>A name cannot be empty.</source>
        <translation>Ein Name darf nicht leer sein.</translation>
    </message>
</context>
<context>
    <name>ProductSettingsPanel</name>
    <message>
        <source>Product Settings</source>
        <translation>Produkteinstellungen</translation>
    </message>
    <message>
        <source>Reset to factory settings</source>
        <translation>Auf Werkseinstellungen zurücksetzen</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Quick Start Guide</source>
        <translation>Schnellstartanleitung</translation>
    </message>
</context>
<context>
    <name>Profiles::CustomLightingSubproperty</name>
    <message>
        <source>Static</source>
        <translation>Statisch</translation>
    </message>
    <message>
        <source>Color Wave</source>
        <translation>Farbwelle</translation>
    </message>
    <message>
        <source>Tornado</source>
        <translation>Tornado</translation>
    </message>
    <message>
        <source>Breathing</source>
        <translation>Atmen</translation>
    </message>
    <message>
        <source>Reactive</source>
        <translation>Reaktiv</translation>
    </message>
    <message>
        <source>Matrix</source>
        <translation>Matrix</translation>
    </message>
</context>
<context>
    <name>Profiles::KeyBindings::NamesProvider</name>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Standard Key</source>
        <translation>Standard-Tasten</translation>
    </message>
    <message>
        <source>Media</source>
        <translation>Medien</translation>
    </message>
    <message>
        <source>Mouse</source>
        <translation>Maus</translation>
    </message>
    <message>
        <source>Open File / Start Application</source>
        <translation>Datei öffnen / Anwendung starten</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Ordner öffnen</translation>
    </message>
    <message>
        <source>Open URL</source>
        <translation>URL öffnen</translation>
    </message>
    <message>
        <source>Windows Shortcut</source>
        <translation>Windows-Tastenkombination</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>Backlight</source>
        <translation>Beleuchtung</translation>
    </message>
    <message>
        <source>Macro</source>
        <translation>Makro</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Deaktivieren</translation>
    </message>
    <message>
        <source>None</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Increase Volume</source>
        <translation>Lautstärke erhöhen</translation>
    </message>
    <message>
        <source>Decrease Volume</source>
        <translation>Lautstärke verringern</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>Stummschalten</translation>
    </message>
    <message>
        <source>Mic Mute</source>
        <translation>Mikrofon stummschalten</translation>
    </message>
    <message>
        <source>Next Track</source>
        <translation>Nächster Titel</translation>
    </message>
    <message>
        <source>Prev Track</source>
        <translation>Vorheriger Titel</translation>
    </message>
    <message>
        <source>Play/Pause</source>
        <translation>Wiedergabe/Pause</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Launch Volume Mixer</source>
        <translation>Lautstärkeregler öffnen</translation>
    </message>
    <message>
        <source>Select Audio Output Device</source>
        <translation>Audiogerät auswählen</translation>
    </message>
    <message>
        <source>Left Button</source>
        <translation>Linke Taste</translation>
    </message>
    <message>
        <source>Right Button</source>
        <translation>Rechte Taste</translation>
    </message>
    <message>
        <source>Middle Button</source>
        <translation>Mittlere Taste</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Vorwärts</translation>
    </message>
    <message>
        <source>Backward</source>
        <translation>Rückwärts</translation>
    </message>
    <message>
        <source>Scroll Up</source>
        <translation>Hoch scrollen</translation>
    </message>
    <message>
        <source>Scroll Down</source>
        <translation>Runter scrollen</translation>
    </message>
    <message>
        <source>Scroll Left</source>
        <translation>Links scrollen</translation>
    </message>
    <message>
        <source>Scroll Right</source>
        <translation>Rechts scrollen</translation>
    </message>
    <message>
        <source>File Explorer</source>
        <translation>Datei-Explorer</translation>
    </message>
    <message>
        <source>Calculator</source>
        <translation>Taschenrechner</translation>
    </message>
    <message>
        <source>Task Manager</source>
        <translation>Task Manager</translation>
    </message>
    <message>
        <source>Lock PC</source>
        <translation>PC sperren</translation>
    </message>
    <message>
        <source>Shut Down PC</source>
        <translation>PC herunterfahren</translation>
    </message>
    <message>
        <source>Sleep PC</source>
        <translation>Energie sparen</translation>
    </message>
    <message>
        <source>Hibernate PC</source>
        <translation>Ruhezustand</translation>
    </message>
    <message>
        <source>Snipping Tool</source>
        <translation>Snipping Tool</translation>
    </message>
    <message>
        <source>Notepad</source>
        <translation>Notepad</translation>
    </message>
    <message>
        <source>Paint</source>
        <translation>Paint</translation>
    </message>
    <message>
        <source>Airplane Mode</source>
        <translation>Flugmodus</translation>
    </message>
    <message>
        <source>Xbox Game Bar</source>
        <translation>Xbox Game Bar</translation>
    </message>
    <message>
        <source>System Settings</source>
        <translation>System­einstellungen</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Neu laden</translation>
    </message>
    <message>
        <source>Tabbing App</source>
        <translation>App-Registerkarte wechseln</translation>
    </message>
    <message>
        <source>Close App</source>
        <translation>App schließen</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Ausschneiden</translation>
    </message>
    <message>
        <source>Browser</source>
        <translation>Browser</translation>
    </message>
    <message>
        <source>Mail</source>
        <translation>Mail</translation>
    </message>
    <message>
        <source>Select Profile</source>
        <translation>Profil auswählen</translation>
    </message>
    <message>
        <source>Next Profile</source>
        <translation>Nächstes Profil</translation>
    </message>
    <message>
        <source>Prev Profile</source>
        <translation>Vorheriges Profil</translation>
    </message>
    <message>
        <source>Next Effect</source>
        <translation>Nächster Effekt</translation>
    </message>
    <message>
        <source>Prev Effect</source>
        <translation>Vorheriger Effekt</translation>
    </message>
    <message>
        <source>Increase Brightness</source>
        <translation>Helligkeit erhöhen</translation>
    </message>
    <message>
        <source>Decrease Brightness</source>
        <translation>Helligkeit verringern</translation>
    </message>
    <message>
        <source>Select Effect</source>
        <translation>Effekt auswählen</translation>
    </message>
    <message>
        <source>Static</source>
        <translation>Statisch</translation>
    </message>
    <message>
        <source>Color Wave</source>
        <translation>Farbwelle</translation>
    </message>
    <message>
        <source>Tornado</source>
        <translation>Tornado</translation>
    </message>
    <message>
        <source>Breathing</source>
        <translation>Atmen</translation>
    </message>
    <message>
        <source>Reactive</source>
        <translation>Reaktiv</translation>
    </message>
    <message>
        <source>Matrix</source>
        <translation>Matrix</translation>
    </message>
</context>
<context>
    <name>Profiles::MacrosSubproperty</name>
    <message>
        <source>Macro</source>
        <translation>Makro</translation>
    </message>
</context>
<context>
    <name>Profiles::ProfileResolvingController</name>
    <message>
        <source>Imported</source>
        <translation>Importiert</translation>
    </message>
</context>
<context>
    <name>Profiles::ProfilesManager</name>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>Profile "%1" was created successfully</source>
        <translation>Profil „%1“ wurde erstellt</translation>
    </message>
    <message>
        <source>Profile "%1" cannot be written to its file, so it will not be kept after Tavrin quits.</source>
        <translation>Profil „%1“ kann nicht in seine Datei geschrieben werden, daher bleibt es nach dem Beenden von Tavrin nicht erhalten.</translation>
    </message>
    <message>
        <source>Profile "%1" cannot be written yet: the disk is full. It is written once there is room on the disk.</source>
        <translation>Profil „%1“ kann noch nicht geschrieben werden: Der Datenträger ist voll. Es wird geschrieben, sobald auf dem Datenträger wieder Platz ist.</translation>
    </message>
    <message>
        <source>Profile "%1" was duplicated successfully</source>
        <translation>Profil „%1“ wurde dupliziert</translation>
    </message>
    <message>
        <source>Profile settings were exported successfully</source>
        <translation>Profileinstellungen wurden exportiert</translation>
    </message>
    <message>
        <source>Unable to export profile settings</source>
        <translation>Profileinstellungen konnten nicht exportiert werden</translation>
    </message>
    <message>
        <source>Profile settings were imported successfully</source>
        <translation>Profileinstellungen wurden importiert</translation>
    </message>
    <message>
        <source>Unable to import profile settings</source>
        <translation>Profileinstellungen konnten nicht importiert werden</translation>
    </message>
    <message>
        <source>Unable to import profile settings: the profile is too large to be saved.</source>
        <translation>Profileinstellungen konnten nicht importiert werden: Das Profil ist zu groß, um gespeichert zu werden.</translation>
    </message>
    <message>
        <source>Unable to import profile settings: the file cannot be read.</source>
        <translation>Profileinstellungen konnten nicht importiert werden: Die Datei kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Unable to import profile settings: the file is empty.</source>
        <translation>Profileinstellungen konnten nicht importiert werden: Die Datei ist leer.</translation>
    </message>
    <message>
        <source>Unable to import profile settings: the file is a picture, not a profile.</source>
        <translation>Profileinstellungen konnten nicht importiert werden: Die Datei ist ein Bild, kein Profil.</translation>
    </message>
    <message>
        <source>Unable to import profile settings: the file is not an exported profile.</source>
        <translation>Profileinstellungen konnten nicht importiert werden: Die Datei ist kein exportiertes Profil.</translation>
    </message>
    <message>
        <source>Unable to import profile settings: the archive holds no profile.</source>
        <translation>Profileinstellungen konnten nicht importiert werden: Das Archiv enthält kein Profil.</translation>
    </message>
    <message>
        <source>Unable to import profile settings: the archive holds too many files to be an exported profile.</source>
        <translation>Profileinstellungen konnten nicht importiert werden: Das Archiv enthält zu viele Dateien für ein exportiertes Profil.</translation>
    </message>
    <message>
        <source>Unable to import profile settings: the file is not a profile of the web configurator.</source>
        <translation>Profileinstellungen konnten nicht importiert werden: Die Datei ist kein Profil des Web-Konfigurators.</translation>
    </message>
    <message>
        <source>Unable to import profile settings: the file is damaged or cut off.</source>
        <translation>Profileinstellungen konnten nicht importiert werden: Die Datei ist beschädigt oder unvollständig.</translation>
    </message>
    <message>
        <source>Unable to import profile settings: the file is too large to be a profile.</source>
        <translation>Profileinstellungen konnten nicht importiert werden: Die Datei ist zu groß für ein Profil.</translation>
    </message>
    <message>
        <source>Unable to import profile settings: the profile's pictures cannot be stored.</source>
        <translation>Profileinstellungen konnten nicht importiert werden: Die Bilder des Profils können nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Unable to import profile settings: the profiles folder cannot be written.</source>
        <translation>Profileinstellungen konnten nicht importiert werden: In den Profilordner kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Unable to import profile settings: the disk is full.</source>
        <translation>Profileinstellungen konnten nicht importiert werden: Der Datenträger ist voll.</translation>
    </message>
    <message>
        <source>Profile was removed successfully</source>
        <translation>Profil wurde entfernt</translation>
    </message>
    <message>
        <source>Profile was renamed successfully</source>
        <translation>Profil wurde umbenannt</translation>
    </message>
    <message>
        <source>Profile "%1" was reset to default successfully</source>
        <translation>Profil „%1“ wurde auf die Standardeinstellungen zurückgesetzt</translation>
    </message>
    <message>
        <source>Unable to export profile settings: the file cannot be written there. Please choose a folder you can write to.</source>
        <translation>Profileinstellungen konnten nicht exportiert werden: Die Datei kann dort nicht geschrieben werden. Bitte wählen Sie einen Ordner, in den Sie schreiben dürfen.</translation>
    </message>
    <message>
        <source>Unable to export profile settings: the file is read-only. Please choose another file.</source>
        <translation>Profileinstellungen konnten nicht exportiert werden: Die Datei ist schreibgeschützt. Bitte wählen Sie eine andere Datei.</translation>
    </message>
    <message>
        <source>Unable to export profile settings: the disk is full.</source>
        <translation>Profileinstellungen konnten nicht exportiert werden: Der Datenträger ist voll.</translation>
    </message>
    <message>
        <source>Unable to export profile settings: a picture of the profile cannot be read.</source>
        <translation>Profileinstellungen konnten nicht exportiert werden: Ein Bild des Profils kann nicht gelesen werden.</translation>
    </message>
</context>
<context>
    <name>SearchComboBox</name>
    <message>
        <source>Select</source>
        <translation>Auswählen</translation>
    </message>
</context>
<context>
    <name>SearchComboBoxPopup</name>
    <message>
        <source>No results found</source>
        <translation>Keine Ergebnisse gefunden</translation>
    </message>
</context>
<context>
    <name>SearchTextField</name>
    <message>
        <source>Search...</source>
        <translation>Suchen...</translation>
    </message>
</context>
<context>
    <name>TrayMenu</name>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Nach Updates suchen</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
</context>
<context>
    <name>Ui::Banner::BannerModel</name>
    <message>
        <source>No browser could be started to open %1.</source>
        <translation>Es konnte kein Browser gestartet werden, um %1 zu öffnen.</translation>
    </message>
</context>
<context>
    <name>Ui::DevicesListModel</name>
    <message>
        <source>%1 battery running low. Please plug the cable to recharge.</source>
        <translation>Akku von %1 fast leer. Bitte schließen Sie das Kabel zum Aufladen an.</translation>
    </message>
</context>
<context>
    <name>Ui::Dpi::DpiModel</name>
    <message>
        <source>Level %1</source>
        <translation>Stufe %1</translation>
    </message>
</context>
<context>
    <name>Ui::FwUpdate::FwUpdateAvailableNotification</name>
    <message>
        <source>Firmware Updates Available</source>
        <translation>Firmware-Updates verfügbar</translation>
    </message>
    <message>
        <source>A crucial firmware update is necessary to be installed on your device. Please go to the device's settings page in order to install it.</source>
        <translation>Für Ihr Gerät muss ein wichtiges Firmware-Update installiert werden. Öffnen Sie die Einstellungen des Geräts, um es zu installieren.</translation>
    </message>
    <message>
        <source>The newest Firmware version is available for %1. Please Go to Settings in order to install it.</source>
        <translation>Die neueste Firmware-Version ist für %1 verfügbar. Öffnen Sie die Einstellungen, um sie zu installieren.</translation>
    </message>
</context>
<context>
    <name>Ui::FwUpdate::FwUpdateModel</name>
    <message>
        <source>A connected module is not responding. Please go to the product settings and update the firmware to fix the problem.</source>
        <translation>Ein angeschlossenes Modul antwortet nicht. Bitte öffnen Sie die Produkteinstellungen und aktualisieren Sie die Firmware, um das Problem zu beheben.</translation>
    </message>
    <message>
        <source>Update check failed. Please try again.</source>
        <translation>Updateprüfung fehlgeschlagen. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Update check failed. Please verify your Internet connection and try again.</source>
        <translation>Updateprüfung fehlgeschlagen. Bitte überprüfen Sie Ihre Internetverbindung und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>You have the latest version. No updates available</source>
        <translation>Sie haben die neueste Version. Keine Updates verfügbar.</translation>
    </message>
    <message>
        <source>Update failed. Please try again.</source>
        <translation>Update fehlgeschlagen. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Update failed. Please verify your Internet connection and try again.</source>
        <translation>Update fehlgeschlagen. Bitte überprüfen Sie Ihre Internetverbindung und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Update failed. Please restart the update.</source>
        <translation>Update fehlgeschlagen. Bitte starten Sie das Update neu.</translation>
    </message>
    <message>
        <source>Firmware Downloading</source>
        <translation>Herunterladen der Firmware</translation>
    </message>
    <message>
        <source>Update failed. Please check Internet Connection and restart the update.</source>
        <translation>Update fehlgeschlagen. Bitte überprüfen Sie die Internetverbindung und starten Sie das Update neu.</translation>
    </message>
    <message>
        <source>Update failed. The firmware file offered is larger than a firmware can be, so nothing was installed.</source>
        <translation>Update fehlgeschlagen. Die angebotene Firmware-Datei ist größer, als eine Firmware sein kann, daher wurde nichts installiert.</translation>
    </message>
    <message>
        <source>Update failed. Device was disconnected in process. Please replug your device and try again.</source>
        <translation>Update fehlgeschlagen. Das Gerät wurde währenddessen getrennt. Bitte schließen Sie es erneut an und versuchen Sie es noch einmal.</translation>
    </message>
    <message>
        <source>Complete successfully</source>
        <translation>Erfolgreich abgeschlossen</translation>
    </message>
</context>
<context>
    <name>Ui::FwUpdate::FwVersionsModel</name>
    <message>
        <source>Keyboard</source>
        <translation>Tastatur</translation>
    </message>
    <message>
        <source>Mouse</source>
        <translation>Maus</translation>
    </message>
    <message>
        <source>Dongle</source>
        <translation>Dongle</translation>
    </message>
    <message>
        <source>Media Dock</source>
        <translation>Media Dock</translation>
    </message>
    <message>
        <source>Numpad</source>
        <translation>Nummernblock</translation>
    </message>
</context>
<context>
    <name>Ui::GradientPresetsListModel</name>
    <message>
        <source>Gradient %1</source>
        <translation>Farbverlauf %1</translation>
    </message>
</context>
<context>
    <name>Ui::InactiveDeviceSessionModel</name>
    <message>
        <source>The device is currently used by another application. Please close it and replug the device to proceed.</source>
        <translation>Das Gerät wird gerade von einer anderen Anwendung verwendet. Bitte schließen Sie diese und stecken Sie das Gerät erneut ein, um fortzufahren.</translation>
    </message>
    <message>
        <source>The device is currently used by another application. Please close it to proceed.</source>
        <translation>Das Gerät wird gerade von einer anderen Anwendung verwendet. Bitte schließen Sie diese, um fortzufahren.</translation>
    </message>
</context>
<context>
    <name>Ui::KeyBinding::KeyBindingModel</name>
    <message>
        <source>Remap</source>
        <translation>Neu belegen</translation>
    </message>
    <message>
        <source>Fn Layer</source>
        <translation>Fn-Layer</translation>
    </message>
    <message>
        <source>Macros</source>
        <translation>Makros</translation>
    </message>
</context>
<context>
    <name>Ui::KeyBinding::MouseButtonParamsListModel</name>
    <message>
        <source>Single Click</source>
        <translation>Einzelklick</translation>
    </message>
    <message>
        <source>Double Click</source>
        <translation>Doppelklick</translation>
    </message>
    <message>
        <source>While Pressed</source>
        <translation>Solange gedrückt</translation>
    </message>
    <message>
        <source>Auto-fire</source>
        <translation>Dauerfeuer</translation>
    </message>
    <message>
        <source>Press the button once to perform a single press-and-release action</source>
        <translation>Taste einmal drücken, um einmal zu drücken und loszulassen</translation>
    </message>
    <message>
        <source>Press the button once to simulate a double-click action</source>
        <translation>Taste einmal drücken, um einen Doppelklick auszulösen</translation>
    </message>
    <message>
        <source>Hold the button to keep it pressed and release it to stop the action</source>
        <translation>Taste halten, um sie gedrückt zu halten, und loslassen, um die Aktion zu beenden</translation>
    </message>
    <message>
        <source>Click and hold button for auto-fire (configure clicks per second %1-%2/sec)</source>
        <translation>Taste gedrückt halten für Dauerfeuer (Klicks pro Sekunde einstellbar, %1–%2/s)</translation>
    </message>
</context>
<context>
    <name>Ui::KeyBinding::SpecialSymbolsList</name>
    <message>
        <source>A with grave</source>
        <translation>A mit Gravis</translation>
    </message>
    <message>
        <source>A with acute</source>
        <translation>A mit Akut</translation>
    </message>
    <message>
        <source>A with circumflex</source>
        <translation>A mit Zirkumflex</translation>
    </message>
    <message>
        <source>A with tilde</source>
        <translation>A mit Tilde</translation>
    </message>
    <message>
        <source>A with diaeresis</source>
        <translation>A mit Trema</translation>
    </message>
    <message>
        <source>A with ring above</source>
        <translation>A mit Ring</translation>
    </message>
    <message>
        <source>AE</source>
        <translation>AE</translation>
    </message>
    <message>
        <source>C with cedilla</source>
        <translation>C mit Cedille</translation>
    </message>
    <message>
        <source>E with grave</source>
        <translation>E mit Gravis</translation>
    </message>
    <message>
        <source>E with acute</source>
        <translation>E mit Akut</translation>
    </message>
    <message>
        <source>E with circumflex</source>
        <translation>E mit Zirkumflex</translation>
    </message>
    <message>
        <source>E with diaeresis</source>
        <translation>E mit Trema</translation>
    </message>
    <message>
        <source>I with grave</source>
        <translation>I mit Gravis</translation>
    </message>
    <message>
        <source>I with acute</source>
        <translation>I mit Akut</translation>
    </message>
    <message>
        <source>I with circumflex</source>
        <translation>I mit Zirkumflex</translation>
    </message>
    <message>
        <source>I with diaeresis</source>
        <translation>I mit Trema</translation>
    </message>
    <message>
        <source>Eth</source>
        <translation>Eth</translation>
    </message>
    <message>
        <source>N with tilde</source>
        <translation>N mit Tilde</translation>
    </message>
    <message>
        <source>O with grave</source>
        <translation>O mit Gravis</translation>
    </message>
    <message>
        <source>O with acute</source>
        <translation>O mit Akut</translation>
    </message>
    <message>
        <source>O with circumflex</source>
        <translation>O mit Zirkumflex</translation>
    </message>
    <message>
        <source>O with tilde</source>
        <translation>O mit Tilde</translation>
    </message>
    <message>
        <source>O with diaeresis</source>
        <translation>O mit Trema</translation>
    </message>
    <message>
        <source>Multiplication sign</source>
        <translation>Malzeichen</translation>
    </message>
    <message>
        <source>O with stroke</source>
        <translation>O mit Schrägstrich</translation>
    </message>
    <message>
        <source>U with grave</source>
        <translation>U mit Gravis</translation>
    </message>
    <message>
        <source>U with acute</source>
        <translation>U mit Akut</translation>
    </message>
    <message>
        <source>U with circumflex</source>
        <translation>U mit Zirkumflex</translation>
    </message>
    <message>
        <source>U with diaeresis</source>
        <translation>U mit Trema</translation>
    </message>
    <message>
        <source>Y with acute</source>
        <translation>Y mit Akut</translation>
    </message>
    <message>
        <source>Thorn</source>
        <translation>Thorn</translation>
    </message>
    <message>
        <source>Division sign</source>
        <translation>Divisionszeichen</translation>
    </message>
    <message>
        <source>Exclamation mark</source>
        <translation>Ausrufezeichen</translation>
    </message>
    <message>
        <source>Quotation mark</source>
        <translation>Anführungszeichen</translation>
    </message>
    <message>
        <source>Hashtag</source>
        <translation>Rautezeichen</translation>
    </message>
    <message>
        <source>Dollar sign</source>
        <translation>Dollarzeichen</translation>
    </message>
    <message>
        <source>Percent sign</source>
        <translation>Prozentzeichen</translation>
    </message>
    <message>
        <source>Ampersand</source>
        <translation>Und-Zeichen</translation>
    </message>
    <message>
        <source>Apostrophe</source>
        <translation>Apostroph</translation>
    </message>
    <message>
        <source>Left parenthesis</source>
        <translation>Runde Klammer auf</translation>
    </message>
    <message>
        <source>Right parenthesis</source>
        <translation>Runde Klammer zu</translation>
    </message>
    <message>
        <source>Asterisk</source>
        <translation>Sternchen</translation>
    </message>
    <message>
        <source>Plus sign</source>
        <translation>Pluszeichen</translation>
    </message>
    <message>
        <source>Comma</source>
        <translation>Komma</translation>
    </message>
    <message>
        <source>Hyphen-minus</source>
        <translation>Bindestrich-Minus</translation>
    </message>
    <message>
        <source>Full stop (period)</source>
        <translation>Punkt</translation>
    </message>
    <message>
        <source>Slash</source>
        <translation>Schrägstrich</translation>
    </message>
    <message>
        <source>Colon</source>
        <translation>Doppelpunkt</translation>
    </message>
    <message>
        <source>Semicolon</source>
        <translation>Semikolon</translation>
    </message>
    <message>
        <source>Less-than sign</source>
        <translation>Kleiner-als-Zeichen</translation>
    </message>
    <message>
        <source>Equals sign</source>
        <translation>Gleichheitszeichen</translation>
    </message>
    <message>
        <source>Greater-than sign</source>
        <translation>Größer-als-Zeichen</translation>
    </message>
    <message>
        <source>Question mark</source>
        <translation>Fragezeichen</translation>
    </message>
    <message>
        <source>At sign</source>
        <translation>At-Zeichen</translation>
    </message>
    <message>
        <source>Left square bracket</source>
        <translation>Eckige Klammer auf</translation>
    </message>
    <message>
        <source>Backslash</source>
        <translation>Umgekehrter Schrägstrich</translation>
    </message>
    <message>
        <source>Right square bracket</source>
        <translation>Eckige Klammer zu</translation>
    </message>
    <message>
        <source>Caret</source>
        <translation>Zirkumflex</translation>
    </message>
    <message>
        <source>Underscore</source>
        <translation>Unterstrich</translation>
    </message>
    <message>
        <source>Grave accent</source>
        <translation>Gravis</translation>
    </message>
    <message>
        <source>Left curly brace</source>
        <translation>Geschweifte Klammer auf</translation>
    </message>
    <message>
        <source>Right curly brace</source>
        <translation>Geschweifte Klammer zu</translation>
    </message>
    <message>
        <source>Tilde</source>
        <translation>Tilde</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Euro sign</source>
        <translation>Eurozeichen</translation>
    </message>
    <message>
        <source>Single low-9 quotation mark</source>
        <translation>Einfaches tiefes Anführungszeichen</translation>
    </message>
    <message>
        <source>Latin small letter f with hook</source>
        <translation>Kleines f mit Haken</translation>
    </message>
    <message>
        <source>Double low-9 quotation mark</source>
        <translation>Doppeltes tiefes Anführungszeichen</translation>
    </message>
    <message>
        <source>Horizontal ellipsis</source>
        <translation>Auslassungspunkte</translation>
    </message>
    <message>
        <source>Dagger</source>
        <translation>Kreuz</translation>
    </message>
    <message>
        <source>Double dagger</source>
        <translation>Doppelkreuz</translation>
    </message>
    <message>
        <source>Modifier letter circumflex accent</source>
        <translation>Zirkumflex-Modifikator</translation>
    </message>
    <message>
        <source>Per mille sign</source>
        <translation>Promillezeichen</translation>
    </message>
    <message>
        <source>Latin capital letter S with caron</source>
        <translation>Großes S mit Hatschek</translation>
    </message>
    <message>
        <source>Single left-pointing angle quotation mark</source>
        <translation>Einfaches Guillemet links</translation>
    </message>
    <message>
        <source>Latin capital ligature OE</source>
        <translation>Große Ligatur OE</translation>
    </message>
    <message>
        <source>Latin capital letter Z with caron</source>
        <translation>Großes Z mit Hatschek</translation>
    </message>
    <message>
        <source>Left single quotation mark</source>
        <translation>Einfaches Anführungszeichen links</translation>
    </message>
    <message>
        <source>Right single quotation mark</source>
        <translation>Einfaches Anführungszeichen rechts</translation>
    </message>
    <message>
        <source>Left double quotation mark</source>
        <translation>Doppeltes Anführungszeichen links</translation>
    </message>
    <message>
        <source>Right double quotation mark</source>
        <translation>Doppeltes Anführungszeichen rechts</translation>
    </message>
    <message>
        <source>Bullet</source>
        <translation>Aufzählungspunkt</translation>
    </message>
    <message>
        <source>En dash</source>
        <translation>Halbgeviertstrich</translation>
    </message>
    <message>
        <source>Em dash</source>
        <translation>Geviertstrich</translation>
    </message>
    <message>
        <source>Small tilde</source>
        <translation>Kleine Tilde</translation>
    </message>
    <message>
        <source>Trade mark sign</source>
        <translation>Markenzeichen</translation>
    </message>
    <message>
        <source>Latin small letter s with caron</source>
        <translation>Kleines s mit Hatschek</translation>
    </message>
    <message>
        <source>Single right-pointing angle quotation mark</source>
        <translation>Einfaches Guillemet rechts</translation>
    </message>
    <message>
        <source>Latin small ligature oe</source>
        <translation>Kleine Ligatur oe</translation>
    </message>
    <message>
        <source>Latin small letter z with caron</source>
        <translation>Kleines z mit Hatschek</translation>
    </message>
    <message>
        <source>Latin capital letter Y with diaeresis</source>
        <translation>Großes Y mit Trema</translation>
    </message>
    <message>
        <source>Inverted exclamation mark</source>
        <translation>Umgekehrtes Ausrufezeichen</translation>
    </message>
    <message>
        <source>Cent sign</source>
        <translation>Centzeichen</translation>
    </message>
    <message>
        <source>Pound sign</source>
        <translation>Pfundzeichen</translation>
    </message>
    <message>
        <source>Currency sign</source>
        <translation>Währungszeichen</translation>
    </message>
    <message>
        <source>Yen sign</source>
        <translation>Yenzeichen</translation>
    </message>
    <message>
        <source>Broken bar</source>
        <translation>Unterbrochener Strich</translation>
    </message>
    <message>
        <source>Section sign</source>
        <translation>Paragrafenzeichen</translation>
    </message>
    <message>
        <source>Diaeresis</source>
        <translation>Trema</translation>
    </message>
    <message>
        <source>Copyright sign</source>
        <translation>Copyright-Zeichen</translation>
    </message>
    <message>
        <source>Feminine ordinal indicator</source>
        <translation>Weibliches Ordinalzeichen</translation>
    </message>
    <message>
        <source>Left-pointing double angle quotation mark</source>
        <translation>Doppeltes Guillemet links</translation>
    </message>
    <message>
        <source>Not sign</source>
        <translation>Negationszeichen</translation>
    </message>
    <message>
        <source>Registered sign</source>
        <translation>Registriert-Zeichen</translation>
    </message>
    <message>
        <source>Macron</source>
        <translation>Makron</translation>
    </message>
    <message>
        <source>Degree sign</source>
        <translation>Gradzeichen</translation>
    </message>
    <message>
        <source>Plus-minus sign</source>
        <translation>Plus-Minus-Zeichen</translation>
    </message>
    <message>
        <source>Superscript two</source>
        <translation>Hochgestellte Zwei</translation>
    </message>
    <message>
        <source>Superscript three</source>
        <translation>Hochgestellte Drei</translation>
    </message>
    <message>
        <source>Acute accent</source>
        <translation>Akut</translation>
    </message>
    <message>
        <source>Micro sign</source>
        <translation>Mikrozeichen</translation>
    </message>
    <message>
        <source>Pilcrow sign</source>
        <translation>Absatzzeichen</translation>
    </message>
    <message>
        <source>Middle dot</source>
        <translation>Mittelpunkt</translation>
    </message>
    <message>
        <source>Cedilla</source>
        <translation>Cedille</translation>
    </message>
    <message>
        <source>Superscript one</source>
        <translation>Hochgestellte Eins</translation>
    </message>
    <message>
        <source>Masculine ordinal indicator</source>
        <translation>Männliches Ordinalzeichen</translation>
    </message>
    <message>
        <source>Right-pointing double angle quotation mark</source>
        <translation>Doppeltes Guillemet rechts</translation>
    </message>
    <message>
        <source>Vulgar fraction one quarter</source>
        <translation>Bruch ein Viertel</translation>
    </message>
    <message>
        <source>Vulgar fraction one half</source>
        <translation>Bruch ein Halb</translation>
    </message>
    <message>
        <source>Vulgar fraction three quarters</source>
        <translation>Bruch drei Viertel</translation>
    </message>
    <message>
        <source>Inverted question mark</source>
        <translation>Umgekehrtes Fragezeichen</translation>
    </message>
    <message>
        <source>Latin small letter sharp s</source>
        <translation>Eszett</translation>
    </message>
</context>
<context>
    <name>Ui::Macros::MacroListModel</name>
    <message>
        <source>Macro contains invalid events.</source>
        <translation>Das Makro enthält ungültige Ereignisse.</translation>
    </message>
    <message>
        <source>Assigned macro is empty.</source>
        <translation>Das zugewiesene Makro ist leer.</translation>
    </message>
</context>
<context>
    <name>Ui::MediaDock::MediaDockSettingsModel</name>
    <message>
        <source>12H</source>
        <translation>12 Std.</translation>
    </message>
    <message>
        <source>24H</source>
        <translation>24 Std.</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Clock</source>
        <translation>Uhr</translation>
    </message>
</context>
<context>
    <name>Ui::NamesProvider</name>
    <message>
        <source>Illumination</source>
        <translation>Beleuchtung</translation>
    </message>
    <message>
        <source>Key binding</source>
        <translation>Tastenbelegung</translation>
    </message>
    <message>
        <source>Media dock</source>
        <translation>Media Dock</translation>
    </message>
    <message>
        <source>DPI</source>
        <translation>DPI</translation>
    </message>
    <message>
        <source>Product settings</source>
        <translation>Produkteinstellungen</translation>
    </message>
    <message>
        <source>Keyboard</source>
        <translation>Tastatur</translation>
    </message>
    <message>
        <source>Mouse</source>
        <translation>Maus</translation>
    </message>
    <message>
        <source>Case</source>
        <translation>Gehäuse</translation>
    </message>
    <message>
        <source>PSU</source>
        <translation>Netzteil</translation>
    </message>
    <message>
        <source>Pump</source>
        <translation>Pumpe</translation>
    </message>
    <message>
        <source>Air cooler</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Fan</source>
        <translation>Lüfter</translation>
    </message>
    <message>
        <source>Dongle</source>
        <translation>Dongle</translation>
    </message>
</context>
<context>
    <name>Ui::PatchNotesModel</name>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Fixed</source>
        <translation>Behoben</translation>
    </message>
    <message>
        <source>Improved</source>
        <translation>Verbessert</translation>
    </message>
</context>
<context>
    <name>Ui::ProductSettings::IProductSettingsModel</name>
    <message>
        <source>The device did not take the polling rate of %1 Hz and keeps its own.</source>
        <translation>Das Gerät hat die Polling-Rate von %1 Hz nicht übernommen und behält seine eigene.</translation>
    </message>
</context>
<context>
    <name>Ui::ProductSettings::KeyboardProductSettingsModel</name>
    <message>
        <source>Hz</source>
        <translation>Hz</translation>
    </message>
</context>
<context>
    <name>Ui::ProductSettings::MouseProductSettingsModel</name>
    <message>
        <source>min</source>
        <translation>min</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Niedrig</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Hoch</translation>
    </message>
    <message>
        <source>Hz</source>
        <translation>Hz</translation>
    </message>
</context>
<context>
    <name>Ui::SingleColorPresetsListModel</name>
    <message>
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Turquoise</source>
        <translation>Türkis</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Lila</translation>
    </message>
    <message>
        <source>Pink</source>
        <translation>Pink</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
</context>
<context>
    <name>Ui::Tray::TrayIcon</name>
    <message>
        <source>Update available</source>
        <translation>Update verfügbar</translation>
    </message>
    <message>
        <source>Click here to open the application and view details.</source>
        <translation>Hier klicken, um das Programm zu öffnen und mehr zu erfahren.</translation>
    </message>
    <message>
        <source>You have the latest version</source>
        <translation>Sie haben bereits die neueste Version</translation>
    </message>
    <message>
        <source>No updates available</source>
        <translation>Es sind keine Updates verfügbar</translation>
    </message>
    <message>
        <source>Update check failed</source>
        <translation>Updateprüfung fehlgeschlagen</translation>
    </message>
    <message>
        <source>The update servers could not be reached. Please verify your Internet connection and try again.</source>
        <translation>Die Updateserver waren nicht erreichbar. Bitte überprüfen Sie Ihre Internetverbindung und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The software update server could not be reached, so Tavrin's own version was not checked. Please try again later.</source>
        <translation>Der Software-Updateserver war nicht erreichbar, daher wurde die Version von Tavrin nicht geprüft. Bitte versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>The firmware update server could not be reached, so the devices' firmware was not checked. Tavrin itself is up to date.</source>
        <translation>Der Firmware-Updateserver war nicht erreichbar, daher wurde die Firmware der Geräte nicht geprüft. Tavrin selbst ist auf dem neuesten Stand.</translation>
    </message>
    <message>
        <source>View details</source>
        <translation>Details ansehen</translation>
    </message>
</context>
<context>
    <name>Ui::WinRegValidationModel</name>
    <message>
        <source>Key Binding Warning</source>
        <translation>Warnung zur Tastenbelegung</translation>
    </message>
    <message>
        <source>Due to certain system registry settings, some key bindings may not work correctly. A system reboot is required to resolve the issue.</source>
        <translation>Aufgrund bestimmter Einstellungen der Systemregistrierung funktionieren einige Tastenbelegungen möglicherweise nicht richtig. Zur Behebung ist ein Neustart des Systems erforderlich.</translation>
    </message>
</context>
<context>
    <name>ColorSettingsControl</name>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Ändern</translation>
    </message>
</context>
<context>
    <name>CustomEffectsTab</name>
    <message>
        <source>Click + icon&lt;br/&gt;to create&lt;br/&gt;the first layer</source>
        <translation>Klicken Sie auf +,&lt;br/&gt;um die erste&lt;br/&gt;Ebene anzulegen</translation>
    </message>
    <message>
        <source>The effect selection becomes available when at least 1 LED is selected.</source>
        <translation>Die Effektauswahl wird verfügbar, sobald mindestens 1 LED ausgewählt ist.</translation>
    </message>
</context>
<context>
    <name>DirectionControl</name>
    <message>
        <source>Direction</source>
        <translation>Richtung</translation>
    </message>
</context>
<context>
    <name>DynamicLightingsTab</name>
    <message>
        <source>Dynamic Lighting is active</source>
        <translation>Dynamic Lighting ist aktiv</translation>
    </message>
    <message>
        <source>Go to Settings</source>
        <translation>Zu den Einstellungen</translation>
    </message>
    <message>
        <source>Microsoft Dynamic Lighting provides Windows users with a unified LED control system for all supported devices. It can control your device illumination and overrides your Norvane Tavrin lighting settings. When you turn Dynamic Lighting off, your Norvane Tavrin illumination settings are reactivated.</source>
        <translation>Microsoft Dynamic Lighting bietet Windows-Nutzern ein einheitliches LED-Steuerungssystem für alle unterstützten Geräte. Es kann die Beleuchtung Ihres Geräts steuern und setzt Ihre Beleuchtungseinstellungen von Norvane Tavrin außer Kraft. Wenn Sie Dynamic Lighting ausschalten, gelten Ihre Beleuchtungseinstellungen von Norvane Tavrin wieder.</translation>
    </message>
    <message>
        <source>Dynamic Lighting can be adjusted in the Windows Settings, linked below</source>
        <translation>Dynamic Lighting lässt sich in den Windows-Einstellungen anpassen, die unten verlinkt sind</translation>
    </message>
</context>
<context>
    <name>EffectSelector</name>
    <message>
        <source>Effects</source>
        <translation>Effekte</translation>
    </message>
</context>
<context>
    <name>IlluminationPanel</name>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <source>Dynamic lighting</source>
        <translation>Dynamische Beleuchtung</translation>
    </message>
    <message>
        <source>Illumination</source>
        <translation>Beleuchtung</translation>
    </message>
    <message>
        <source>Illumination is&lt;br/&gt;turned off</source>
        <translation>Beleuchtung ist&lt;br/&gt;ausgeschaltet</translation>
    </message>
</context>
<context>
    <name>LightingEffectEditor</name>
    <message>
        <source>Brightness</source>
        <translation>Helligkeit</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Geschwindigkeit</translation>
    </message>
</context>
<context>
    <name>LightingEffectHelpers</name>
    <message>
        <source>Static</source>
        <translation>Statisch</translation>
    </message>
    <message>
        <source>Color wave</source>
        <translation>Farbwelle</translation>
    </message>
    <message>
        <source>Tornado</source>
        <translation>Tornado</translation>
    </message>
    <message>
        <source>Breathing</source>
        <translation>Atmen</translation>
    </message>
    <message>
        <source>Reactive</source>
        <translation>Reaktiv</translation>
    </message>
    <message>
        <source>Matrix</source>
        <translation>Matrix</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Nach links</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Nach rechts</translation>
    </message>
    <message>
        <source>Clockwise</source>
        <translation>Im Uhrzeigersinn</translation>
    </message>
    <message>
        <source>Counterclockwise</source>
        <translation>Gegen den Uhrzeigersinn</translation>
    </message>
    <message>
        <source>Single color</source>
        <translation>Einfarbig</translation>
    </message>
    <message>
        <source>Dual color</source>
        <translation>Zweifarbig</translation>
    </message>
    <message>
        <source>Gradient</source>
        <translation>Farbverlauf</translation>
    </message>
</context>
<context>
    <name>LightingLayerDelegate</name>
    <message>
        <source>Select keys</source>
        <translation>Tasten auswählen</translation>
    </message>
    <message>
        <source>Select effect</source>
        <translation>Effekt auswählen</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplizieren</translation>
    </message>
</context>
<context>
    <name>LightingLayersView</name>
    <message>
        <source>Layers</source>
        <translation>Ebenen</translation>
    </message>
    <message>
        <source>You reached the maximum number of layers.</source>
        <translation>Sie haben die maximale Anzahl an Ebenen erreicht.</translation>
    </message>
</context>
<context>
    <name>AppSettings</name>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
</context>
<context>
    <name>ExportLogsConfirmation</name>
    <message>
        <source>Export logs</source>
        <translation>Logs exportieren</translation>
    </message>
    <message>
        <source>Do you want to add the profile data to the export?</source>
        <translation>Möchten Sie die Profildaten zum Export hinzufügen?</translation>
    </message>
    <message>
        <source>Please make sure your macros and uploaded images in created profiles do not contain any sensitive data (e.g., passwords).</source>
        <translation>Bitte stellen Sie sicher, dass Ihre Makros und hochgeladenen Bilder in erstellten Profilen keine sensiblen Daten enthalten (z. B. Passwörter).</translation>
    </message>
    <message>
        <source>Include profile data in export</source>
        <translation>Profildaten in den Export einbeziehen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
</context>
<context>
    <name>GeneralSettings</name>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Automatically start Tavrin on system start up</source>
        <translation>Tavrin bei Systemstart starten</translation>
    </message>
    <message>
        <source>Reset Connection Popup</source>
        <translation>Verbindungspopup zurücksetzen</translation>
    </message>
    <message>
        <source>Reset Popup to choose action when connecting a new device</source>
        <translation>Popup zurücksetzen, um Aktion beim Verbinden eines neuen Geräts auszuwählen</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
</context>
<context>
    <name>HelpLinks</name>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Logs</source>
        <translation>Logs</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Tutorial</source>
        <translation>Anleitung</translation>
    </message>
    <message>
        <source>Review</source>
        <translation>Erneut ansehen</translation>
    </message>
    <message>
        <source>Customer Support</source>
        <translation>Kundensupport</translation>
    </message>
    <message>
        <source>FAQ</source>
        <translation>FAQ</translation>
    </message>
    <message>
        <source>ZIP archives %1</source>
        <translation>ZIP-Archive %1</translation>
    </message>
    <message>
        <source>Export logs</source>
        <translation>Logs exportieren</translation>
    </message>
</context>
<context>
    <name>SocialMedia</name>
    <message>
        <source>Social</source>
        <translation>Social</translation>
    </message>
    <message>
        <source>Check our Social Media for more information and join our communities</source>
        <translation>Besuchen Sie unsere Social-Media-Profile für weitere Informationen und treten Sie unseren Communities bei</translation>
    </message>
</context>
<context>
    <name>SoftwareVersion</name>
    <message>
        <source>Software Version</source>
        <translation>Software-Version</translation>
    </message>
    <message>
        <source>New v </source>
        <translation>Neu: v</translation>
    </message>
    <message>
        <source>Automatic Check for Updates</source>
        <translation>Automatische Prüfung auf Updates</translation>
    </message>
    <message>
        <source>Software Updates Available</source>
        <translation>Software-Update verfügbar</translation>
    </message>
    <message>
        <source>A newer Software version available. Would you like to download and install it now?</source>
        <translation>Eine neue Softwareversion ist verfügbar. Möchten Sie sie jetzt herunterladen und installieren?</translation>
    </message>
    <message>
        <source>After downloading Tavrin App will be restarted and a new software will be installed.</source>
        <translation>Nach dem Download wird die Tavrin App neu gestartet und die Software installiert.</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Checking...</source>
        <translation>Suche...</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Nach Updates suchen</translation>
    </message>
</context>
<context>
    <name>SwUpdatePopup</name>
    <message>
        <source>Software Update</source>
        <translation>Software-Update</translation>
    </message>
    <message>
        <source>The software update can take up to 2 minutes. After downloading Tavrin App will be restarted and a new software will be installed.</source>
        <translation>Das Update der Software kann bis zu 2 Minuten in Anspruch nehmen. Nach dem Download wird die Tavrin App neu gestartet und die Software installiert.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Neu versuchen</translation>
    </message>
    <message>
        <source>Restart now</source>
        <translation>Jetzt neu starten</translation>
    </message>
</context>
<context>
    <name>TutorialPopup</name>
    <message>
        <source>Skip</source>
        <translation>Überspringen</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Abschließen</translation>
    </message>
</context>
<context>
    <name>Ui::AppSettings::AppSettingsModel</name>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>French</source>
        <translation>Français</translation>
    </message>
    <message>
        <source>Your logs have been successfully exported</source>
        <translation>Ihre Logs wurden erfolgreich exportiert</translation>
    </message>
    <message>
        <source>Logs not exported: the target is not a file on this computer.</source>
        <translation>Logs nicht exportiert: Das Ziel ist keine Datei auf diesem Computer.</translation>
    </message>
    <message>
        <source>Logs not exported: the file would lie in Tavrin's data folder. Please choose another folder.</source>
        <translation>Logs nicht exportiert: Die Datei läge im Datenordner von Tavrin. Bitte wählen Sie einen anderen Ordner.</translation>
    </message>
    <message>
        <source>Logs not exported: the file cannot be written there. Please choose a folder you can write to.</source>
        <translation>Logs nicht exportiert: Die Datei kann dort nicht geschrieben werden. Bitte wählen Sie einen Ordner, in den Sie schreiben dürfen.</translation>
    </message>
    <message>
        <source>Logs not exported: the file is read-only. Please choose another file.</source>
        <translation>Logs nicht exportiert: Die Datei ist schreibgeschützt. Bitte wählen Sie eine andere Datei.</translation>
    </message>
    <message>
        <source>Logs not exported: the disk is full.</source>
        <translation>Logs nicht exportiert: Der Datenträger ist voll.</translation>
    </message>
    <message>
        <source>Logs not exported: a file to be exported cannot be read.</source>
        <translation>Logs nicht exportiert: Eine zu exportierende Datei kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Connection popup was reset successfully!</source>
        <translation>Verbindungs-Popup wurde erfolgreich zurückgesetzt!</translation>
    </message>
    <message>
        <source>The autostart entry %1 is not yours: your desktop may run another user&apos;s command from it when you log in. Tavrin leaves it alone; please look at it and remove it.</source>
        <translation>Der Autostart-Eintrag %1 gehört nicht Ihnen: Ihr Desktop führt beim Anmelden womöglich den Befehl eines anderen Benutzers daraus aus. Tavrin lässt ihn unverändert; bitte prüfen und entfernen Sie ihn.</translation>
    </message>
    <message>
        <source>Starting Tavrin on system start up cannot be switched: something other than an autostart entry lies at %1.</source>
        <translation>Der Start von Tavrin bei Systemstart kann nicht umgeschaltet werden: An der Stelle %1 liegt etwas anderes als ein Autostart-Eintrag.</translation>
    </message>
    <message>
        <source>Starting Tavrin on system start up cannot be switched: Tavrin cannot write its autostart entry %1.</source>
        <translation>Der Start von Tavrin bei Systemstart kann nicht umgeschaltet werden: Tavrin kann seinen Autostart-Eintrag %1 nicht schreiben.</translation>
    </message>
    <message>
        <source>Logs not exported: Tavrin&apos;s data folder cannot be used.</source>
        <translation>Logs nicht exportiert: Der Datenordner von Tavrin kann nicht verwendet werden.</translation>
    </message>
</context>
<context>
    <name>Ui::SwUpdate::NewSwNotification</name>
    <message>
        <source>Software Updates Available</source>
        <translation>Software-Updates verfügbar</translation>
    </message>
    <message>
        <source>The newest version of Application is available. Please Go to Settings in order to install it.</source>
        <translation>Eine neuere Version der Software ist verfügbar. Um sie zu installieren, öffnen Sie bitte die App-Einstellungen.</translation>
    </message>
</context>
<context>
    <name>Ui::SwUpdate::SuccessfulSwUpdateNotification</name>
    <message>
        <source>Update Successful</source>
        <translation>Update erfolgreich</translation>
    </message>
    <message>
        <source>Latest Software version has been installed successfully!</source>
        <translation>Die neuste Software-Version wurde erfolgreich installiert!</translation>
    </message>
</context>
<context>
    <name>Ui::SwUpdate::SwUpdateModel</name>
    <message>
        <source>Software Downloading</source>
        <translation>Herunterladen der Software</translation>
    </message>
    <message>
        <source>Verification of Download</source>
        <translation>Verifzierung des Downloads</translation>
    </message>
    <message>
        <source>Software Installation</source>
        <translation>Software-Installation</translation>
    </message>
    <message>
        <source>Update failed. Please check Internet Connection and restart the update.</source>
        <translation>Update fehlgeschlagen. Bitte überprüfen Sie die Internetverbindung und starten Sie das Update neu.</translation>
    </message>
    <message>
        <source>Update failed. Please restart the update.</source>
        <translation>Update fehlgeschlagen. Bitte starten Sie das Update neu.</translation>
    </message>
    <message>
        <source>Latest Software version has been installed successfully!</source>
        <translation>Die neuste Software-Version wurde erfolgreich installiert!</translation>
    </message>
    <message>
        <source>Update check failed. Please verify your Internet connection and try again.</source>
        <translation>Updateprüfung fehlgeschlagen. Bitte überprüfen Sie Ihre Internetverbindung und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Update check failed. Please try again.</source>
        <translation>Updateprüfung fehlgeschlagen. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>You have the latest version. No updates available</source>
        <translation>Sie haben die neueste Version. Keine Updates verfügbar.</translation>
    </message>
</context>
<context>
    <name>Ui::Tutorial::TutorialModel</name>
    <message>
        <source>Here, you can fully control and personalize the lighting effects of your keyboard.</source>
        <translation>Hier können Sie die Beleuchtung Ihrer Tastatur einstellen und personalisieren.</translation>
    </message>
    <message>
        <source>The General tab allows you to apply pre-configured effects to your entire keyboard quickly and easily.</source>
        <translation>Auf der Registerkarte „Allgemein“ können Sie vorkonfigurierte Effekte schnell und einfach auswählen.</translation>
    </message>
    <message>
        <source>Select from a variety of lighting effects and adjust the color, direction, speed and brightness to fine-tune the effects.</source>
        <translation>Wählen Sie aus einer Vielzahl von Beleuchtungseffekten und passen Sie Farbe, Richtung, Geschwindigkeit und Helligkeit an, um die Effekte abzustimmen.</translation>
    </message>
    <message>
        <source>Select individual keys or groups of keys to apply unique lighting effects.</source>
        <translation>Wählen Sie einzelne Tasten oder eine Gruppe von Tasten aus, um einzigartige Beleuchtungseffekte einzustellen.</translation>
    </message>
    <message>
        <source>Create Multiple Layers to stack different lighting styles and settings to achieve a multi-dimensional, vibrant look.</source>
        <translation>Erstellen Sie mehrere Beleuchtungsebenen, um verschiedene Stile und Effekte übereinander zu legen und so einen mehrdimensionalen, lebendigen Look zu erzielen.</translation>
    </message>
    <message>
        <source>Adjust the color, direction, speed and brightness to fine-tune the effects.</source>
        <translation>Passen Sie Farbe, Richtung, Geschwindigkeit und Helligkeit an, um die Effekte abzustimmen.</translation>
    </message>
    <message>
        <source>If you use Windows 11, you can manage your Norvane keyboard with Dynamic Lighting, a built-in feature designed to unify LED control systems.</source>
        <translation>Falls Sie Windows 11 verwenden, können Sie Ihre Tastatur von Norvane mit Dynamic Lighting verwalten - einer integrierten Funktion zur Vereinheitlichung der LED-Beleuchtung.</translation>
    </message>
    <message>
        <source>To adjust its settings, go to Windows Settings.</source>
        <translation>Um die Einstellungen zu ändern, öffnen Sie die Windows-Einstellungen.</translation>
    </message>
    <message>
        <source>Welcome to Norvane Tavrin!</source>
        <translation>Willkommen beim Norvane Tavrin!</translation>
    </message>
    <message>
        <source>Thank you for choosing a Norvane product and for downloading the Tavrin Software.</source>
        <translation>Danke, dass Sie sich für ein Produkt von Norvane entschieden und die Tavrin Software heruntergeladen haben.</translation>
    </message>
    <message>
        <source>This short tutorial will guide you through the key features and settings of the app to help you get started quickly.</source>
        <translation>Dieses kurze Tutorial führt Sie durch die wichtigsten Funktionen und Einstellungen der App, damit Sie sofort durchstarten können.</translation>
    </message>
    <message>
        <source>You can skip the tutorial at any time.</source>
        <translation>Sie können das Tutorial jederzeit überspringen.</translation>
    </message>
    <message>
        <source>If needed, you can restart it later from the application settings.</source>
        <translation>Bei Bedarf können Sie es über das Einstellungsfenster jederzeit neu starten.</translation>
    </message>
    <message>
        <source>Basic Navigation</source>
        <translation>Einfache Navigation</translation>
    </message>
    <message>
        <source>All your connected devices are displayed on the Home Screen.</source>
        <translation>Alle Ihre erkannten Geräte werden auf dem Home Screen angezeigt.</translation>
    </message>
    <message>
        <source>Hover over a device for quick access to its features. You can use the Side Navigation Menu as an alternative to view your devices and settings.</source>
        <translation>Bewegen Sie den Mauszeiger über ein Gerät, um direkt auf dessen Funktionen zuzugreifen. Alternativ können Sie das seitliche Navigationsmenü nutzen, um Ihre Geräte und Einstellungen aufzurufen.</translation>
    </message>
    <message>
        <source>Software Settings</source>
        <translation>Software-Einstellungen</translation>
    </message>
    <message>
        <source>Here you can change general app settings, check for software updates and access links to service resources and our socials, to stay connected!</source>
        <translation>Hier können Sie die allgemeinen Einstellungen des Programms ändern und nach Software-Updates suchen, und Sie finden Links zu unserem Kundenservice sowie sozialen Netzwerken, um immer auf dem Laufenden zu bleiben!</translation>
    </message>
    <message>
        <source>Profile Settings</source>
        <translation>Profileinstellungen</translation>
    </message>
    <message>
        <source>Here, you can view all the profiles you've set up.</source>
        <translation>Hier können Sie die von Ihnen eingerichteten Profile einsehen.</translation>
    </message>
    <message>
        <source>For example, if you want specific settings to load automatically when you start a certain game, you can configure them here.</source>
        <translation>Wenn Sie zum Beispiel möchten, dass beim Start eines bestimmten Spiels die passenden Einstellungen geladen werden, können Sie das hier einstellen.</translation>
    </message>
    <message>
        <source>You can also enable and disable devices from profiles, except the default profile.</source>
        <translation>Sie können außerdem Geräte in Profilen aktivieren und deaktivieren (ausgenommen im Standardprofil).</translation>
    </message>
    <message>
        <source>Create Personalized Illumination</source>
        <translation>Personalisiere die Beleuchtung</translation>
    </message>
    <message>
        <source>Discover your Kestrel</source>
        <translation>Entdecken Sie Ihre Kestrel</translation>
    </message>
    <message>
        <source>Customize it your way by creating custom bindings, shortcuts, and macros for the keyboard, numpad and media dock.</source>
        <translation>Passen Sie die Tastenbelegung mit Neubelegungen, Shortcuts und Makros für die Tastatur, den Nummernblock und das Media Dock an Ihre Wünsche an.</translation>
    </message>
    <message>
        <source>Pick the appropriate tab to create and manage the type of customization you prefer.</source>
        <translation>Wählen Sie die entsprechende Registerkarte, um die gewünschten Änderungen vorzunehmen und zu verwalten.</translation>
    </message>
    <message>
        <source>A portable numpad equipped with 8 customizable display keys, allowing you to assign specific functions, shortcuts, or upload an image to fit your needs.</source>
        <translation>Ein abnehmbarer Nummernblock mit 8 frei konfigurierbaren Display Keys gibt Ihnen jederzeit Zugriff auf die zugewiesenen Funktionen wie Shortcuts, und Sie können eigene Bilder hochladen, um die Tasten Ihren Ansprüchen anzupassen.</translation>
    </message>
    <message>
        <source>A multifunctional media dock that adapts dynamically to display:</source>
        <translation>Das multifunktionale Media Dock passt die Anzeige flexibel an:</translation>
    </message>
    <message>
        <source>Track information during playback.</source>
        <translation>Song-Informationen während der Wiedergabe</translation>
    </message>
    <message>
        <source>Custom images or a clock when idle.</source>
        <translation>Eigene Bilder oder eine Uhr während Nutzungspausen</translation>
    </message>
    <message>
        <source>The media dock also features 4 remappable buttons, enabling you to manage:</source>
        <translation>Das Media Dock verfügt außerdem über 4 programmierbare Tasten, die folgende Funktionen ermöglichen:</translation>
    </message>
    <message>
        <source>Profiles for tailored setups.</source>
        <translation>Profile für maßgeschneiderte Einstellungen</translation>
    </message>
    <message>
        <source>Brightness and Illumination adjustments.</source>
        <translation>Helligkeit und Beleuchtungsoptionen</translation>
    </message>
    <message>
        <source>Additional media and control functions for enhanced productivity.</source>
        <translation>Zusätzliche Steuerung von Media Playern und Produktivitätsoptionen</translation>
    </message>
    <message>
        <source>Discover your Merlin</source>
        <translation>Entdecken Sie Ihre Merlin</translation>
    </message>
    <message>
        <source>Customize it your way by creating custom bindings, shortcuts, and macros. Pick the appropriate tab to create and manage the type of customization you prefer.</source>
        <translation>Passen Sie die Tastenbelegung mit Neubelegungen, Shortcuts und Makros an Ihre Wünsche an. Wählen Sie die entsprechende Registerkarte, um die gewünschten Änderungen vorzunehmen und zu verwalten.</translation>
    </message>
    <message>
        <source>A control wheel for precise sound adjustment, offering effortless volume control at your fingertips.</source>
        <translation>Ein Drehrad zur präzisen Soundeinstellung ermöglicht die Justierung der Lautstärke mit Fingerspitzengefühl.</translation>
    </message>
    <message>
        <source>5 dedicated macro keys, providing quick access to play, pause, mute and other media functions.</source>
        <translation>5 dedizierte Makro-Tasten geben schnellen Zugriff auf Funktionen wie Medienwiedergabe, Pause, Stummschaltung und mehr.</translation>
    </message>
    <message>
        <source>Discover your Falcon Arc</source>
        <translation>Entdecken Sie Ihre Falcon Arc</translation>
    </message>
    <message>
        <source>Customize it your way by creating custom bindings and macros.</source>
        <translation>Passen Sie alle Tasten nach Ihren Wünschen an, indem Sie Funktionen umprogrammieren und Makros erstellen.</translation>
    </message>
    <message>
        <source>Configure the DPI levels on this screen and cycle through them using the button on the bottom of the mouse.</source>
        <translation>Stellen Sie die gewünschten DPI-Levels auf diesem Bildschirm ein und schalten Sie mit dem Knopf auf der Unterseite der Maus zwischen ihnen hin und her.</translation>
    </message>
    <message>
        <source>The settings page for the Falcon Arc mouse offers a wide range of features to fine-tune precision to your preference.</source>
        <translation>Die Einstellungsseite für die Falcon Arc Maus bietet eine Vielzahl von Funktionen zur Feinabstimmung der Präzision exakt nach Ihren Wünschen.</translation>
    </message>
    <message>
        <source>For example, you can adjust the polling rate up to 8,000 Hz and configure sleep modes for wireless use.</source>
        <translation>Beispielsweise können Sie die Polling-Rate auf bis zu 8.000 Hz erhöhen und den Ruhezustand für die kabellose Nutzung einstellen.</translation>
    </message>
    <message>
        <source>For more details on each setting, click the tooltip button next to it.</source>
        <translation>Um mehr über eine Funktion zu erfahren, klicken Sie auf das Ausrufezeichen neben der Zeile.</translation>
    </message>
</context>
<context>
    <name>DeviceSettingsScreen</name>
    <message>
        <source>You are in the Custom Illumination mode</source>
        <translation>Sie sind im benutzerdefinierten Beleuchtungsmodus</translation>
    </message>
    <message>
        <source>Selecting keys and LEDs on the image activates them for the current layer. All effects of that layer are applied to them.</source>
        <translation>Wenn Sie Tasten und LEDs auf dem Bild auswählen, werden sie für den aktuellen Layer aktiviert. Alle Effekte dieses Layers werden auf sie angewendet.</translation>
    </message>
    <message>
        <source>You can drag a box around the keys, or click on them one by one. To add and remove LEDs from your current selection, please use SHIFT or CTRL + click or drag.</source>
        <translation>Sie können einen Rahmen um die Tasten ziehen oder sie einzeln anklicken. Um LEDs zur aktuellen Auswahl hinzuzufügen oder daraus zu entfernen, verwenden Sie UMSCHALT oder STRG + Klicken oder Ziehen.</translation>
    </message>
</context>
<context>
    <name>KeyLayoutScreen</name>
    <message>
        <source>Remapped</source>
        <translation>Neu belegt</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Aktiv</translation>
    </message>
    <message>
        <source>You are on the FN Layer</source>
        <translation>Sie sind auf dem FN-Layer</translation>
    </message>
    <message>
        <source>Key presses on this layer only activate when the FN key is held at the same time. While holding the FN key, all designated FN keys light up and all other key LEDs are OFF.</source>
        <translation>Tastenbelegungen auf diesem Layer werden nur ausgelöst, wenn gleichzeitig die FN-Taste gehalten wird. Während die FN-Taste gedrückt ist, leuchten alle belegten FN-Tasten auf und die restlichen LEDs sind AUS.</translation>
    </message>
</context>
<context>
    <name>MouseKeyLayoutScreen</name>
    <message>
        <source>Remapped</source>
        <translation>Neu belegt</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Aktiv</translation>
    </message>
</context>
<context>
    <name>Ui::KeyLayout::KeyLayoutModel</name>
    <message>
        <source>You can not rebind this button without first assigning left click to another button</source>
        <translation>Sie können diese Taste nicht umprogrammieren, ohne vorher Linksklick auf eine andere Taste zu legen.</translation>
    </message>
    <message>
        <source>Fn is a system key. To use Fn functions, go to the Fn Layer section</source>
        <translation>Fn ist eine Systemtaste. Um Fn-Funktionen zu verwenden, gehen Sie zum Abschnitt Fn-Ebene</translation>
    </message>
    <message>
        <source>Press and Hold FN+R for 5 seconds to reset the device to factory default</source>
        <translation>Halten Sie FN+R 5 Sekunden lang gedrückt, um das Gerät auf den Werkszustand zurückzusetzen</translation>
    </message>
    <message>
        <source>Toggle Game Mode ON/OFF</source>
        <translation>Game Mode AN/AUS</translation>
    </message>
</context>
<context>
    <name>ActiveProfilePanel</name>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Activate profile when application running</source>
        <translation>Profil aktivieren, wenn die Anwendung läuft</translation>
    </message>
    <message>
        <source>This desktop session does not tell which program is in front: the profile does not switch when the application runs.</source>
        <translation>Diese Desktop-Sitzung teilt nicht mit, welches Programm im Vordergrund ist: Das Profil wechselt nicht, wenn die Anwendung läuft.</translation>
    </message>
    <message>
        <source>Set as default profile</source>
        <translation>Als Standardprofil festlegen</translation>
    </message>
    <message>
        <source>Default profile cannot be unchecked.</source>
        <translation>Das Standardprofil kann nicht abgewählt werden.</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>Geräte</translation>
    </message>
    <message>
        <source>No connected devices</source>
        <translation>Keine verbundenen Geräte</translation>
    </message>
    <message>
        <source>Reset to default settings</source>
        <translation>Auf Standardeinstellungen zurücksetzen</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Application could not be linked</source>
        <translation>Anwendung konnte nicht verknüpft werden</translation>
    </message>
    <message>
        <source>Selected application is already linked to "%1" profile.</source>
        <translation>Die gewählte Anwendung ist bereits mit dem Profil „%1“ verknüpft.</translation>
    </message>
    <message>
        <source>"%1" is neither a program nor a script. Please choose the program, or the script that starts it.</source>
        <translation>„%1“ ist weder ein Programm noch ein Skript. Bitte wählen Sie das Programm oder das Skript, das es startet.</translation>
    </message>
    <message>
        <source>"%1" cannot be read, so it cannot be linked.</source>
        <translation>„%1“ kann nicht gelesen und daher nicht verknüpft werden.</translation>
    </message>
    <message>
        <source>Reset profile "%1" to default settings?</source>
        <translation>Profil „%1“ auf Standardeinstellungen zurücksetzen?</translation>
    </message>
    <message>
        <source>You are about to reset "%1" settings to default. All custom configurations such as Illumination, Key Binding, Media dock and Numpad will be erased for this profile. This action cannot be undone.</source>
        <translation>Sie sind dabei, die Einstellungen von „%1“ auf Standard zurückzusetzen. Alle eigenen Einstellungen wie Beleuchtung, Tastenbelegung, Media Dock und Nummernblock werden für dieses Profil gelöscht. Dies kann nicht rückgängig gemacht werden.</translation>
    </message>
</context>
<context>
    <name>ActiveProfileSelector</name>
    <message>
        <source>This device is not included into current edited profile. Open Profile Settings to configure.</source>
        <translation>Dieses Gerät ist nicht im aktuell bearbeiteten Profil enthalten. Öffnen Sie die Profileinstellungen, um es einzurichten.</translation>
    </message>
    <message>
        <source>This is the profile you are currently editing. Profile settings can be found in the left menu.</source>
        <translation>Dies ist das Profil, das Sie gerade bearbeiten. Die Profileinstellungen finden Sie im linken Menü.</translation>
    </message>
</context>
<context>
    <name>FileSelector</name>
    <message>
        <source>Applications (*)</source>
        <translation>Anwendungen (*)</translation>
    </message>
    <message>
        <source>Click to select file</source>
        <translation>Klicken, um eine Datei auszuwählen</translation>
    </message>
    <message>
        <source>Select Application</source>
        <translation>Anwendung auswählen</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Auswählen</translation>
    </message>
</context>
<context>
    <name>ProfileConflictResolvingPopup</name>
    <message>
        <source>New Device is detected: %1</source>
        <translation>Neues Gerät erkannt: %1</translation>
    </message>
    <message>
        <source>In order to connect this device, please select the required option:</source>
        <translation>Um dieses Gerät zu verbinden, wählen Sie bitte eine Option:</translation>
    </message>
    <message>
        <source>Use device settings and update current Tavrin profile</source>
        <translation>Geräteeinstellungen übernehmen und das aktuelle Tavrin-Profil aktualisieren</translation>
    </message>
    <message>
        <source>Keep using your current Tavrin profile and create a backup of your current device settings in a new profile</source>
        <translation>Das aktuelle Tavrin-Profil weiter verwenden und die aktuellen Geräteeinstellungen in einem neuen Profil sichern</translation>
    </message>
    <message>
        <source>Synchronize your current Tavrin settings with the device</source>
        <translation>Die aktuellen Tavrin-Einstellungen mit dem Gerät abgleichen</translation>
    </message>
    <message>
        <source>Remember my choice</source>
        <translation>Meine Auswahl merken</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Übernehmen</translation>
    </message>
</context>
<context>
    <name>ProfileDelegate</name>
    <message>
        <source>Make default</source>
        <translation>Als Standard festlegen</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplizieren</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
</context>
<context>
    <name>ProfileDeviceDelegate</name>
    <message>
        <source>Device cannot be excluded from default profile.</source>
        <translation>Das Gerät kann nicht aus dem Standardprofil ausgeschlossen werden.</translation>
    </message>
    <message>
        <source>A firmware update is required to continue using the device</source>
        <translation>Ein Firmware-Update ist erforderlich, um das Gerät weiter zu verwenden</translation>
    </message>
</context>
<context>
    <name>ProfilesListPanel</name>
    <message>
        <source>Profiles</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>Your profiles</source>
        <translation>Ihre Profile</translation>
    </message>
    <message>
        <source>Import Profile</source>
        <translation>Profil importieren</translation>
    </message>
    <message>
        <source>Check the imported profile</source>
        <translation>Importiertes Profil prüfen</translation>
    </message>
    <message>
        <source>The imported profile "%1" would do the following when its keys are used:</source>
        <translation>Das importierte Profil „%1“ würde beim Betätigen seiner Tasten Folgendes tun:</translation>
    </message>
</context>
<context>
    <name>ProfilesListView</name>
    <message>
        <source>Remove profile "%1"?</source>
        <translation>Profil „%1“ entfernen?</translation>
    </message>
    <message>
        <source>Are you sure you want to remove "%1"? This action cannot be undone.</source>
        <translation>Möchten Sie „%1“ wirklich entfernen? Dies kann nicht rückgängig gemacht werden.</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Export Profile</source>
        <translation>Profil exportieren</translation>
    </message>
</context>
<context>
    <name>Ui::Profiles::ProfilesListModel</name>
    <message>
        <source>%1 Profiles (*.%2 *.%3)</source>
        <translation>%1-Profile (*.%2 *.%3)</translation>
    </message>
    <message>
        <source>%1 Profiles (*.%2)</source>
        <translation>%1-Profile (*.%2)</translation>
    </message>
    <message>
        <source>%1 on %2 (%3, %4)</source>
        <extracomment>What a key binding does, on which key, of which model and key-binding tab.</extracomment>
        <translation>%1 auf %2 (%3, %4)</translation>
    </message>
</context>
<context>
    <name>FileDialog</name>
    <message>
        <source>Nothing to show in this folder</source>
        <translation>Dieser Ordner enthält nichts zum Anzeigen</translation>
    </message>
    <message>
        <source>This folder cannot be read</source>
        <translation>Dieser Ordner kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>Folder name or path</source>
        <translation>Ordnername oder Pfad</translation>
    </message>
    <message>
        <source>File name or path</source>
        <translation>Dateiname oder Pfad</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Auswählen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>The folder "%1" does not exist.</source>
        <translation>Der Ordner „%1“ existiert nicht.</translation>
    </message>
    <message>
        <source>"%1" is a file. Please choose a folder.</source>
        <translation>„%1“ ist eine Datei. Bitte wählen Sie einen Ordner.</translation>
    </message>
    <message>
        <source>The file "%1" does not exist.</source>
        <translation>Die Datei „%1“ existiert nicht.</translation>
    </message>
    <message>
        <source>"%1" is a folder. Please enter a file name.</source>
        <translation>„%1“ ist ein Ordner. Bitte geben Sie einen Dateinamen ein.</translation>
    </message>
    <message>
        <source>The folder "%1" cannot be read.</source>
        <translation>Der Ordner „%1“ kann nicht gelesen werden.</translation>
    </message>
</context>
<context>
    <name>BacklightFunctionView</name>
    <message>
        <source>Action</source>
        <translation>Aktion</translation>
    </message>
    <message>
        <source>Effects</source>
        <translation>Effekte</translation>
    </message>
</context>
<context>
    <name>KeyBindingPanel</name>
    <message>
        <source>Key binding</source>
        <translation>Tastenbelegung</translation>
    </message>
    <message>
        <source>Key binding is&lt;br/&gt;turned off</source>
        <translation>Tastenbelegung&lt;br/&gt;deaktiviert</translation>
    </message>
</context>
<context>
    <name>KeyBindingTab</name>
    <message>
        <source>Key</source>
        <translation>Taste</translation>
    </message>
    <message>
        <source>Key image</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Function</source>
        <translation>Funktion</translation>
    </message>
    <message>
        <source>Select key&lt;br/&gt;to setup&lt;br/&gt;function</source>
        <translation>Wählen Sie eine Taste,&lt;br/&gt;um die Funktion&lt;br/&gt;zu ändern</translation>
    </message>
    <message>
        <source>Reset to default</source>
        <translation>Auf Standard-Einstellungen zurücksetzen</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Reset to Default?</source>
        <translation>Zurücksetzen auf Standard?</translation>
    </message>
    <message>
        <source>Are you sure you want to reset Remap settings to default? All the custom settings will be erased.</source>
        <translation>Möchten Sie die Remap-Einstellungen wirklich auf die Standardwerte zurücksetzen? Alle benutzerdefinierten Einstellungen werden gelöscht.</translation>
    </message>
</context>
<context>
    <name>KeySelector</name>
    <message>
        <source>Select a key</source>
        <translation>Taste auswählen</translation>
    </message>
    <message>
        <source>You can select a key to create a new binding</source>
        <translation>Sie können eine Taste wählen, um eine neue Belegung zu erstellen</translation>
    </message>
</context>
<context>
    <name>KeysComboBox</name>
    <message>
        <source>Select a key</source>
        <translation>Taste auswählen</translation>
    </message>
</context>
<context>
    <name>MacroFunctionView</name>
    <message>
        <source>Select Macro</source>
        <translation>Makro auswählen</translation>
    </message>
</context>
<context>
    <name>MediaFunctionView</name>
    <message>
        <source>Action</source>
        <translation>Aktion</translation>
    </message>
    <message>
        <source>Audio output device</source>
        <translation>Audioausgabegerät</translation>
    </message>
</context>
<context>
    <name>MouseFunctionView</name>
    <message>
        <source>Action</source>
        <translation>Aktion</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Clicks per second</source>
        <translation>Klicks pro Sekunde</translation>
    </message>
</context>
<context>
    <name>OpenLinkFunctionView</name>
    <message>
        <source>Select file</source>
        <translation>Datei auswählen</translation>
    </message>
    <message>
        <source>Select folder</source>
        <translation>Ordner auswählen</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>Click to select file</source>
        <translation>Klicken, um eine Datei auszuwählen</translation>
    </message>
    <message>
        <source>Click to select folder</source>
        <translation>Klicken, um einen Ordner auszuwählen</translation>
    </message>
    <message>
        <source>Enter URL</source>
        <translation>URL eingeben</translation>
    </message>
    <message>
        <source>The path is too long. Please reduce its length and try again.</source>
        <translation>Der Pfad ist zu lang. Bitte kürzen Sie ihn und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The link format is invalid. Please enter a valid URL and try again.</source>
        <translation>Das Linkformat ist ungültig. Bitte geben Sie eine gültige URL ein und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Auswählen</translation>
    </message>
</context>
<context>
    <name>OsCommandsFunctionView</name>
    <message>
        <source>Action</source>
        <translation>Aktion</translation>
    </message>
</context>
<context>
    <name>ProfileFunctionView</name>
    <message>
        <source>Action</source>
        <translation>Aktion</translation>
    </message>
    <message>
        <source>Select Profile</source>
        <translation>Profil auswählen</translation>
    </message>
</context>
<context>
    <name>StandardKeysDefaultTab</name>
    <message>
        <source>Remap to</source>
        <translation>Neu belegen mit</translation>
    </message>
    <message>
        <source>Modifiers</source>
        <translation>Modifikatoren</translation>
    </message>
    <message>
        <source>You can select a modifier(s) to create a new binding</source>
        <translation>Sie können Modifikatoren wählen, um eine neue Belegung zu erstellen</translation>
    </message>
</context>
<context>
    <name>StandardKeysFunctionView</name>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Special</source>
        <translation>Sonderzeichen</translation>
    </message>
    <message>
        <source>F-Keys</source>
        <translation>F-Tasten</translation>
    </message>
</context>
<context>
    <name>StandardKeysSpecialTab</name>
    <message>
        <source>Remap to</source>
        <translation>Neu belegen mit</translation>
    </message>
</context>
<context>
    <name>NumpadAssetsPanel</name>
    <message>
        <source>Apply</source>
        <translation>Übernehmen</translation>
    </message>
</context>
<context>
    <name>NumpadAssetsPopup</name>
    <message>
        <source>Image settings</source>
        <translation>Bildeinstellungen</translation>
    </message>
    <message>
        <source>Minimum image size for the device screen is %1. To avoid artifacts, we recommend using higher resolution images.</source>
        <translation>Die Mindestgröße eines Bildes für den Gerätebildschirm beträgt %1. Um Artefakte zu vermeiden, empfehlen wir Bilder mit höherer Auflösung.</translation>
    </message>
</context>
<context>
    <name>Ui::Numpad::NumpadModel</name>
    <message>
        <source>Custom</source>
        <translation>Eigenes</translation>
    </message>
    <message>
        <source>Solid</source>
        <translation>Farbig</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
</context>
<context>
    <name>Ui::Macros::MacroRecordingModel</name>
    <message>
        <source>You reach the limit. Maximum events recorded.</source>
        <translation>Sie haben das Limit erreicht. Die maximale Anzahl an Ereignissen wurde aufgezeichnet.</translation>
    </message>
    <message>
        <source>The recording is stopped and saved due to the recording time limit.</source>
        <translation>Die Aufnahme wurde wegen der Zeitbegrenzung für Aufnahmen beendet und gespeichert.</translation>
    </message>
    <message>
        <source>Some of the keys you pressed cannot be recorded and are not in the macro. Left out: %1.</source>
        <translation>Manche der gedrückten Tasten lassen sich nicht aufnehmen und fehlen im Makro. Ausgelassen: %1.</translation>
    </message>
    <message>
        <source>Some of the keys you pressed and the mouse wheel cannot be recorded and are not in the macro. Keys left out: %1, wheel steps: %2.</source>
        <translation>Manche der gedrückten Tasten und das Mausrad lassen sich nicht aufnehmen und fehlen im Makro. Ausgelassene Tasten: %1, Mausradschritte: %2.</translation>
    </message>
    <message>
        <source>The mouse wheel cannot be recorded: its steps are not in the macro. Left out: %1.</source>
        <translation>Das Mausrad lässt sich nicht aufnehmen: Seine Schritte fehlen im Makro. Ausgelassen: %1.</translation>
    </message>
</context>
<context>
    <name>MacroDelegate</name>
    <message>
        <source>Assigned</source>
        <translation>Zugewiesen</translation>
    </message>
    <message>
        <source>Not Assigned</source>
        <translation>Nicht zugewiesen</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplizieren</translation>
    </message>
</context>
<context>
    <name>MacroEventDelegate</name>
    <message>
        <source>Release event is missing.</source>
        <translation>Das Loslass-Ereignis fehlt.</translation>
    </message>
    <message>
        <source>Press event is missing.</source>
        <translation>Das Drück-Ereignis fehlt.</translation>
    </message>
    <message>
        <source>ms delay</source>
        <translation>ms Verzögerung</translation>
    </message>
</context>
<context>
    <name>MacroEventsListPanel</name>
    <message>
        <source>Recording…</source>
        <translation>Aufnahme…</translation>
    </message>
    <message>
        <source>Macro events will appear here after you start recording</source>
        <translation>Makro-Ereignisse erscheinen hier, sobald Sie die Aufnahme starten</translation>
    </message>
</context>
<context>
    <name>MacroRecordingPanel</name>
    <message>
        <source>Record devices</source>
        <translation>Aufnahmegeräte</translation>
    </message>
    <message>
        <source>Repeat</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Recording Delay</source>
        <translation>Aufnahmeverzögerung</translation>
    </message>
    <message>
        <source>The time between each input signal in ms during the recording.</source>
        <translation>Die Zeit zwischen den einzelnen Eingaben während der Aufnahme, in ms.</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <source>Custom delay</source>
        <translation>Eigene Verzögerung</translation>
    </message>
    <message>
        <source>Show press/release</source>
        <translation>Drücken/Loslassen anzeigen</translation>
    </message>
    <message>
        <source>You reach the limit. Maximum events recorded.</source>
        <translation>Sie haben das Limit erreicht. Die maximale Anzahl an Ereignissen wurde aufgezeichnet.</translation>
    </message>
    <message>
        <source>This desktop session lets no program see another&apos;s keys and clicks: only what you type and click in this window is recorded.</source>
        <translation>Diese Desktop-Sitzung lässt kein Programm die Tasten und Klicks eines anderen sehen: Aufgezeichnet wird nur, was Sie in diesem Fenster tippen und klicken.</translation>
    </message>
    <message>
        <source>Playback mode</source>
        <translation>Wiedergabemodus</translation>
    </message>
    <message>
        <source>Assigned to</source>
        <translation>Zugewiesen an</translation>
    </message>
    <message>
        <source>Resolve</source>
        <translation>Beheben</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>Go to Remap</source>
        <translation>Zu „Neu belegen“</translation>
    </message>
    <message>
        <source>Resolve non-complete Events?</source>
        <translation>Unvollständige Ereignisse beheben?</translation>
    </message>
    <message>
        <source>All non-complete Macro Events will be deleted.</source>
        <translation>Alle unvollständigen Makro-Ereignisse werden gelöscht.</translation>
    </message>
    <message>
        <source>Macro contains invalid events.</source>
        <translation>Das Makro enthält ungültige Ereignisse.</translation>
    </message>
    <message>
        <source>Assigned macro is empty.</source>
        <translation>Das zugewiesene Makro ist leer.</translation>
    </message>
    <message>
        <source>Not Assigned</source>
        <translation>Nicht zugewiesen</translation>
    </message>
    <message>
        <source>Options of how your macro can be executed</source>
        <translation>So kann Ihr Makro ausgeführt werden</translation>
    </message>
    <message>
        <source>"Once" will execute your recorded macro once.</source>
        <translation>„Einmal“ führt Ihr aufgenommenes Makro einmal aus.</translation>
    </message>
    <message>
        <source>Once</source>
        <translation>Einmal</translation>
    </message>
    <message>
        <source>"Hold" will repeatedly execute your macro for as long as the assigned button is pressed.</source>
        <translation>„Halten“ führt Ihr Makro wiederholt aus, solange die zugewiesene Taste gedrückt ist.</translation>
    </message>
    <message>
        <source>Hold</source>
        <translation>Halten</translation>
    </message>
    <message>
        <source>"Repeat" will continue to execute your macro from the moment the assigned button is pressed until it is pressed again.</source>
        <translation>„Wiederholen“ führt Ihr Makro ab dem Drücken der zugewiesenen Taste immer wieder aus, bis sie erneut gedrückt wird.</translation>
    </message>
    <message>
        <source>Here you will see if your Macro is assigned or not. To assign a Macro to the keyboard, click on "%1" button or go to the Remap tab.</source>
        <translation>Hier sehen Sie, ob Ihr Makro zugewiesen ist. Um ein Makro einer Taste der Tastatur zuzuweisen, klicken Sie auf „%1“ oder wechseln Sie zur Registerkarte „Neu belegen“.</translation>
    </message>
    <message>
        <source>Record delay</source>
        <translation>Verzögerung aufnehmen</translation>
    </message>
    <message>
        <source>No delay</source>
        <translation>Keine Verzögerung</translation>
    </message>
</context>
<context>
    <name>MacrosTab</name>
    <message>
        <source>Macros</source>
        <translation>Makros</translation>
    </message>
    <message>
        <source>You reached the maximum number of macros.</source>
        <translation>Sie haben die maximale Anzahl an Makros erreicht.</translation>
    </message>
    <message>
        <source>Click + icon&lt;br/&gt;to create&lt;br/&gt;the first macro</source>
        <translation>Klicken Sie auf +,&lt;br/&gt;um das erste&lt;br/&gt;Makro zu erstellen</translation>
    </message>
    <message>
        <source>Remove All Macros?</source>
        <translation>Alle Makros entfernen?</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Are you sure you want to remove all Macros? All macro settings will be erased and can not be restored.</source>
        <translation>Möchten Sie wirklich alle Makros entfernen? Alle Makro-Einstellungen werden gelöscht und können nicht wiederhergestellt werden.</translation>
    </message>
</context>
<context>
    <name>RecordButton</name>
    <message>
        <source>Stop Recording</source>
        <translation>Aufnahme beenden</translation>
    </message>
    <message>
        <source>Continue Recording</source>
        <translation>Aufnahme fortsetzen</translation>
    </message>
    <message>
        <source>Start Recording</source>
        <translation>Aufnahme starten</translation>
    </message>
</context>
</TS>
