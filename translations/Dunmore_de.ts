<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name>AssetsStorage::ImageAssetsStorage</name>
    <message>
        <source>Images</source>
        <translation>Bilder</translation>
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
    <name>AssetsGridView</name>
    <message>
        <source>Select Image</source>
        <translation>Bild auswählen</translation>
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
    <name>InfoDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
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
    <name>ColorPickerPopup</name>
    <message>
        <source>Color settings</source>
        <translation>Farbeinstellungen</translation>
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
    <name>Ui::GradientPresetsListModel</name>
    <message>
        <source>Gradient %1</source>
        <translation>Farbverlauf %1</translation>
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
        <source>Function</source>
        <translation>Funktion</translation>
    </message>
    <message>
        <source>Select key&lt;br/&gt;to setup&lt;br/&gt;function</source>
        <translation>Wähle eine Taste,&lt;br/&gt;um die Funktion&lt;br/&gt;zu ändern</translation>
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
        <translation>Taste wählen</translation>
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
        <translation>Taste wählen</translation>
    </message>
</context>
<context>
    <name>MacroFunctionView</name>
    <message>
        <source>Select Macro</source>
        <translation>Makro wählen</translation>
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
        <translation>Datei wählen</translation>
    </message>
    <message>
        <source>Select folder</source>
        <translation>Ordner wählen</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>Click to select file</source>
        <translation>Klicken, um eine Datei zu wählen</translation>
    </message>
    <message>
        <source>Click to select folder</source>
        <translation>Klicken, um einen Ordner zu wählen</translation>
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
        <translation>Profil wählen</translation>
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
</TS>
