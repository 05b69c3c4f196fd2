<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name>AppSettings</name>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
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
    <name>AssetsStorage::ImageAssetsStorage</name>
    <message>
        <source>Images</source>
        <translation>Bilder</translation>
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
    <name>DeviceDelegate</name>
    <message>
        <source>The device is currently used by another application. Please close it to proceed.</source>
        <translation>Das Gerät wird gerade von einer anderen Anwendung verwendet. Bitte schließen Sie sie, um fortzufahren.</translation>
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
        <source>If the problem remains, &lt;a href=&quot;%1&quot;&gt;contact support&lt;/a&gt; for further assistance.</source>
        <translation>Wenn das Problem bleibt, &lt;a href=&quot;%1&quot;&gt;wenden Sie sich an den Support&lt;/a&gt;, um weitere Hilfe zu erhalten.</translation>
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
        <source>Reset device &quot;%1&quot; to factory settings?</source>
        <translation>Gerät „%1“ auf Werkseinstellungen zurücksetzen?</translation>
    </message>
    <message>
        <source>You are about to reset &quot;%1&quot; device to factory settings.&lt;br/&gt;Device will reconnect after reset operation.</source>
        <translation>Sie sind dabei, das Gerät „%1“ auf Werkseinstellungen zurückzusetzen.&lt;br/&gt;Das Gerät verbindet sich nach dem Zurücksetzen erneut.</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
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
        <translation>Bewertung</translation>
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
        <translation>Du hast keine&lt;br/&gt;Benachrichtigungen</translation>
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
        <translation>Dies sind deine voreingestellten Farben. Klicke mit rechts auf eine Farbe, um das Optionsmenü zu öffnen.</translation>
    </message>
    <message>
        <source>Click here to add the selected custom color to your presets</source>
        <translation>Füge die aktuelle Farbe deinen Voreinstellungen hinzu</translation>
    </message>
    <message>
        <source>You reached the maximum number of colors.</source>
        <translation>Du hast die maximale Anzahl an Farben erreicht.</translation>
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
        <translation>Systemeinstellungen</translation>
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
        <source>Profile &quot;%1&quot; was created successfully</source>
        <translation>Profil „%1“ wurde erstellt</translation>
    </message>
    <message>
        <source>Profile &quot;%1&quot; was duplicated successfully</source>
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
        <source>Profile was removed successfully</source>
        <translation>Profil wurde entfernt</translation>
    </message>
    <message>
        <source>Profile was renamed successfully</source>
        <translation>Profil wurde umbenannt</translation>
    </message>
    <message>
        <source>Profile &quot;%1&quot; was reset to default successfully</source>
        <translation>Profil „%1“ wurde auf die Standardeinstellungen zurückgesetzt</translation>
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
    <name>SocialMedia</name>
    <message>
        <source>Social</source>
        <translation>Social</translation>
    </message>
    <message>
        <source>Check our Social Media for more information and join our communities</source>
        <translation>Schau auf unseren Social Media Profilen vorbei für mehr Informationen, und tritt unseren Communities bei</translation>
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
        <translation>Eine neue Softwareversion ist verfügbar. Möchtest du sie jetzt herunterladen und installieren?</translation>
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
        <source>Connection popup was reset successfully!</source>
        <translation>Verbindungs-Popup wurde erfolgreich zurückgesetzt!</translation>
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
    <name>Ui::FwUpdate::FwUpdateAvailableNotification</name>
    <message>
        <source>Firmware Updates Available</source>
        <translation>Firmware-Updates verfügbar</translation>
    </message>
    <message>
        <source>A crucial firmware update is necessary to be installed on your device. Please go to the device&apos;s settings page in order to install it.</source>
        <translation>Für dein Gerät muss ein wichtiges Firmware-Update installiert werden. Öffne die Einstellungen des Geräts, um es zu installieren.</translation>
    </message>
    <message>
        <source>The newest Firmware version is available for %1. Please Go to Settings in order to install it.</source>
        <translation>Die neueste Firmware-Version ist für %1 verfügbar. Öffne die Einstellungen, um sie zu installieren.</translation>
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
        <translation type="unfinished"></translation>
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
    <name>Ui::SwUpdate::NewSwNotification</name>
    <message>
        <source>Software Updates Available</source>
        <translation>Software-Updates verfügbar</translation>
    </message>
    <message>
        <source>The newest version of Application is available. Please Go to Settings in order to install it.</source>
        <translation>Eine neuere Version der Software ist verfügbar. Um sie zu installieren, gehe bitte zu den App-Einstellungen.</translation>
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
        <source>You have the latest version. No updates available</source>
        <translation>Sie haben die neueste Version. Keine Updates verfügbar.</translation>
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
        <translation>Du hast bereits die neuste Version</translation>
    </message>
    <message>
        <source>No updates available</source>
        <translation>Es sind keine Updates verfügbar</translation>
    </message>
</context>
<context>
    <name>Ui::Tutorial::TutorialModel</name>
    <message>
        <source>Here, you can fully control and personalize the lighting effects of your keyboard.</source>
        <translation>Hier kannst du die Beleuchtung deiner Tastatur einstellen und personalisieren.</translation>
    </message>
    <message>
        <source>The General tab allows you to apply pre-configured effects to your entire keyboard quickly and easily.</source>
        <translation>Auf der Registerkarte &quot;Allgemein&quot; kannst du vorkonfigurierte Effekte schnell und einfach auswählen.</translation>
    </message>
    <message>
        <source>Select from a variety of lighting effects and adjust the color, direction, speed and brightness to fine-tune the effects.</source>
        <translation>Wähle aus einer Vielzahl von Beleuchtungseffekten und passe die Farbe, Richtung, Geschwindigkeit und Helligkeit an, um die Effekte abzustimmen.</translation>
    </message>
    <message>
        <source>Select individual keys or groups of keys to apply unique lighting effects.</source>
        <translation>Wähle einzelne Tasten oder eine Gruppe von Tasten aus, um einzigartige Beleuchtungseffekte einzustellen.</translation>
    </message>
    <message>
        <source>Create Multiple Layers to stack different lighting styles and settings to achieve a multi-dimensional, vibrant look.</source>
        <translation>Erstelle mehrere Beleuchtungsebenen, um verschiedene Stile und Effekte übereinander zu legen und so einen mehrdimensionalen, lebendigen Look zu erzielen.</translation>
    </message>
    <message>
        <source>Adjust the color, direction, speed and brightness to fine-tune the effects.</source>
        <translation>Passe die Farbe, Richtung, Geschwindigkeit und Helligkeit an, um die Effekte abzustimmen.</translation>
    </message>
    <message>
        <source>If you use Windows 11, you can manage your Norvane keyboard with Dynamic Lighting, a built-in feature designed to unify LED control systems.</source>
        <translation>Falls du Windows 11 verwendest, kannst du deine Tastatur von Norvane mit Dynamic Lighting verwalten - einer integrierten Funktion zur Vereinheitlichung der LED-Beleuchtung.</translation>
    </message>
    <message>
        <source>To adjust its settings, go to Windows Settings.</source>
        <translation>Um die Einstellungen zu ändern, gehe in die Windows-Einstellungen.</translation>
    </message>
    <message>
        <source>Welcome to Norvane Tavrin!</source>
        <translation>Willkommen beim Norvane Tavrin!</translation>
    </message>
    <message>
        <source>Thank you for choosing a Norvane product and for downloading the Tavrin Software.</source>
        <translation>Danke, dass du dich für ein Produkt von Norvane entschieden und die Tavrin Software heruntergeladen hast.</translation>
    </message>
    <message>
        <source>This short tutorial will guide you through the key features and settings of the app to help you get started quickly.</source>
        <translation>Dieses kurze Tutorial führt dich durch die wichtigsten Funktionen und Einstellungen der App, damit du sofort durchstarten kannst.</translation>
    </message>
    <message>
        <source>You can skip the tutorial at any time.</source>
        <translation>Du kannst das Tutorial jederzeit überspringen.</translation>
    </message>
    <message>
        <source>If needed, you can restart it later from the application settings.</source>
        <translation>Bei Bedarf kannst du es über das Einstellungsfenster jederzeit neu starten.</translation>
    </message>
    <message>
        <source>Basic Navigation</source>
        <translation>Einfache Navigation</translation>
    </message>
    <message>
        <source>All your connected devices are displayed on the Home Screen.</source>
        <translation>Alle deine erkannten Geräte werden auf dem Home Screen angezeigt.</translation>
    </message>
    <message>
        <source>Hover over a device for quick access to its features. You can use the Side Navigation Menu as an alternative to view your devices and settings.</source>
        <translation>Bewege den Mauszeiger über ein Gerät, um direkt auf dessen Funktionen zuzugreifen. Alternativ kannst du das seitliche Navigationsmenü nutzen, um auf deine Geräte und die Einstellungen zu konfigurieren.</translation>
    </message>
    <message>
        <source>Software Settings</source>
        <translation>Software-Einstellungen</translation>
    </message>
    <message>
        <source>Here you can change general app settings, check for software updates and access links to service resources and our socials, to stay connected!</source>
        <translation>Hier kannst du die allgemeinen Einstellungen des Programms ändern, nach Software-Updates suchen und du findest Links zu unserem Kundenservice sowie sozialen Netzwerken, um immer auf dem Laufenden zu bleiben!</translation>
    </message>
    <message>
        <source>Profile Settings</source>
        <translation>Profileinstellungen</translation>
    </message>
    <message>
        <source>Here, you can view all the profiles you&apos;ve set up.</source>
        <translation>Hier kannst du die von dir eingerichteten Profile einsehen.</translation>
    </message>
    <message>
        <source>For example, if you want specific settings to load automatically when you start a certain game, you can configure them here.</source>
        <translation>Wenn du zum Beispiel möchtest, dass beim Start eines bestimmten Spiels die passenden Einstellungen geladen werden, kannst du das hier einstellen.</translation>
    </message>
    <message>
        <source>You can also enable and disable devices from profiles, except the default profile.</source>
        <translation>Du kannst außerdem Geräte in Profilen aktivieren und deaktivieren (ausgenommen vom Standardprofil).</translation>
    </message>
    <message>
        <source>Create Personalized Illumination</source>
        <translation>Personalisiere die Beleuchtung</translation>
    </message>
    <message>
        <source>Discover your Kestrel</source>
        <translation>Entdecke deine Kestrel</translation>
    </message>
    <message>
        <source>Customize it your way by creating custom bindings, shortcuts, and macros for the keyboard, numpad and media dock.</source>
        <translation>Passe die Tastenbelegung an deine Wünsche an mit Neubelegungen, Shortcuts und Makros für die Tastatur, den Nummernblock und das Media Dock.</translation>
    </message>
    <message>
        <source>Pick the appropriate tab to create and manage the type of customization you prefer.</source>
        <translation>Wähle die ensprechende Registerkarte, um die gewünschten Änderungen vorzunehmen und zu verwalten.</translation>
    </message>
    <message>
        <source>A portable numpad equipped with 8 customizable display keys, allowing you to assign specific functions, shortcuts, or upload an image to fit your needs.</source>
        <translation>Ein abnehmbarer Nummernblock mit 8 frei konfigurierbaren Display Keys gibt dir jederzeit Zugriff auf die zugewiesenen Funktionen wie Shorcuts, und du kannst deine eigenen Bilder hochladen, um die Tasten deinen Ansprüchen anzupassen.</translation>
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
        <translation>Entdecke deine Merlin</translation>
    </message>
    <message>
        <source>Customize it your way by creating custom bindings, shortcuts, and macros. Pick the appropriate tab to create and manage the type of customization you prefer.</source>
        <translation>Passe die Tastenbelegung an deine Wünsche an mit Neubelegungen, Shortcuts und Makros. Wähle die ensprechende Registerkarte, um die gewünschten Änderungen vorzunehmen und zu verwalten.</translation>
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
        <translation>Entdecke deine Falcon Arc</translation>
    </message>
    <message>
        <source>Customize it your way by creating custom bindings and macros.</source>
        <translation>Passe alle Tasten nach deinen Wünschen an, indem du Funktionen umprogrammierst und Makros erstellst.</translation>
    </message>
    <message>
        <source>Configure the DPI levels on this screen and cycle through them using the button on the bottom of the mouse.</source>
        <translation>Stelle die gewünschten DPI-Levels auf diesem Bildschirm ein und schalte mit dem Knopf auf der Unterseite der Maus zwischen ihnen hin und her.</translation>
    </message>
    <message>
        <source>The settings page for the Falcon Arc mouse offers a wide range of features to fine-tune precision to your preference.</source>
        <translation>Die Einstellungsseite für die Falcon Arc Maus bietet eine Vielzahl von Funktionen zur Feinabstimmung der Präzision exakt nach deinen Wünschen.</translation>
    </message>
    <message>
        <source>For example, you can adjust the polling rate up to 8,000 Hz and configure sleep modes for wireless use.</source>
        <translation>Beispielsweise kannst du die Polling-Rate auf bis zu 8.000 Hz erhöhen und den Ruhezustand für die kabellose Nutzung einstellen.</translation>
    </message>
    <message>
        <source>For more details on each setting, click the tooltip button next to it.</source>
        <translation>Um mehr über eine Funktion zu erfahren, kannst du auf das Ausrufezeichen neben der Zeile klicken.</translation>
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
</TS>
