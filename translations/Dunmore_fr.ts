<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en_US">
<context>
    <name>AssetsStorage::ImageAssetsStorage</name>
    <message>
        <source>Images</source>
        <translation>Images</translation>
    </message>
</context>
<context>
    <name>ComboBox</name>
    <message>
        <source>Empty</source>
        <translation>Ce champ est vide</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Sélectionner</translation>
    </message>
</context>
<context>
    <name>FwUpdateUi::FwSuccessfulUpdateNotification</name>
    <message>
        <source>Firmware update version %1 for %2 installed</source>
        <translation>Mise à jour du firmware version %1 pour %2 installée</translation>
    </message>
</context>
<context>
    <name>FwUpdateUtils::FwUpdateProcessesManager</name>
    <message>
        <source>Preparation for Installation</source>
        <translation>Préparation de l&apos;installation</translation>
    </message>
    <message>
        <source>Firmware Installation</source>
        <translation>Installation du firmware</translation>
    </message>
    <message>
        <source>Device Restart</source>
        <translation>Redémarrage de l&apos;appareil</translation>
    </message>
</context>
<context>
    <name>NameUtils</name>
    <message>
        <source>copy</source>
        <translation>copie</translation>
    </message>
    <message>
        <source>imported</source>
        <translation>importé</translation>
    </message>
</context>
<context>
    <name>Profiles::CustomLightingSubproperty</name>
    <message>
        <source>Static</source>
        <translation>Statique</translation>
    </message>
    <message>
        <source>Color Wave</source>
        <translation>Vague de couleurs</translation>
    </message>
    <message>
        <source>Tornado</source>
        <translation>Tornade</translation>
    </message>
    <message>
        <source>Breathing</source>
        <translation>Respiration</translation>
    </message>
    <message>
        <source>Reactive</source>
        <translation>Réactif</translation>
    </message>
    <message>
        <source>Matrix</source>
        <translation>Matrice</translation>
    </message>
</context>
<context>
    <name>Profiles::KeyBindings::NamesProvider</name>
    <message>
        <source>Default</source>
        <translation>Par défaut</translation>
    </message>
    <message>
        <source>Standard Key</source>
        <translation>Touche standard</translation>
    </message>
    <message>
        <source>Media</source>
        <translation>Média</translation>
    </message>
    <message>
        <source>Mouse</source>
        <translation>Souris</translation>
    </message>
    <message>
        <source>Open File / Start Application</source>
        <translation>Ouvrir le fichier / Démarrer l&apos;application</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Ouvrir le dossier</translation>
    </message>
    <message>
        <source>Open URL</source>
        <translation>Ouvrir l&apos;URL</translation>
    </message>
    <message>
        <source>Windows Shortcut</source>
        <translation>Raccourci Windows</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>Backlight</source>
        <translation>Rétroéclairage</translation>
    </message>
    <message>
        <source>Macro</source>
        <translation>Macro</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Désactiver</translation>
    </message>
    <message>
        <source>None</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Increase Volume</source>
        <translation>Augmenter le volume</translation>
    </message>
    <message>
        <source>Decrease Volume</source>
        <translation>Diminuer le volume</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>Muet</translation>
    </message>
    <message>
        <source>Mic Mute</source>
        <translation>Microphone muet</translation>
    </message>
    <message>
        <source>Next Track</source>
        <translation>Piste suivante</translation>
    </message>
    <message>
        <source>Prev Track</source>
        <translation>Piste précédente</translation>
    </message>
    <message>
        <source>Play/Pause</source>
        <translation>Lecture/Pause</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Launch Volume Mixer</source>
        <translation>Lancer le mélangeur de volume</translation>
    </message>
    <message>
        <source>Select Audio Output Device</source>
        <translation>Sélectionner le périphérique audio</translation>
    </message>
    <message>
        <source>Left Button</source>
        <translation>Bouton gauche</translation>
    </message>
    <message>
        <source>Right Button</source>
        <translation>Bouton droit</translation>
    </message>
    <message>
        <source>Middle Button</source>
        <translation>Bouton du milieu</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Avant</translation>
    </message>
    <message>
        <source>Backward</source>
        <translation>Arrière</translation>
    </message>
    <message>
        <source>Scroll Up</source>
        <translation>Faire défiler vers le haut</translation>
    </message>
    <message>
        <source>Scroll Down</source>
        <translation>Faire défiler vers le bas</translation>
    </message>
    <message>
        <source>Scroll Left</source>
        <translation>Faire défiler vers la gauche</translation>
    </message>
    <message>
        <source>Scroll Right</source>
        <translation>Faire défiler vers la droite</translation>
    </message>
    <message>
        <source>File Explorer</source>
        <translation>Explorateur de fichiers</translation>
    </message>
    <message>
        <source>Calculator</source>
        <translation>Calculatrice</translation>
    </message>
    <message>
        <source>Task Manager</source>
        <translation>Gestionnaire des tâches</translation>
    </message>
    <message>
        <source>Lock PC</source>
        <translation>Verrouiller le PC</translation>
    </message>
    <message>
        <source>Shut Down PC</source>
        <translation>Éteindre le PC</translation>
    </message>
    <message>
        <source>Sleep PC</source>
        <translation>Mettre en veille</translation>
    </message>
    <message>
        <source>Hibernate PC</source>
        <translation>Mettre en hibernation</translation>
    </message>
    <message>
        <source>Snipping Tool</source>
        <translation>Outil de capture</translation>
    </message>
    <message>
        <source>Notepad</source>
        <translation>Bloc-notes</translation>
    </message>
    <message>
        <source>Paint</source>
        <translation>Paint</translation>
    </message>
    <message>
        <source>Airplane Mode</source>
        <translation>Mode avion</translation>
    </message>
    <message>
        <source>Xbox Game Bar</source>
        <translation>Xbox Game Bar</translation>
    </message>
    <message>
        <source>System Settings</source>
        <translation>Paramètres du système</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Rafraîchir</translation>
    </message>
    <message>
        <source>Tabbing App</source>
        <translation>Changer d&apos;onglet d&apos;application</translation>
    </message>
    <message>
        <source>Close App</source>
        <translation>Fermer l&apos;application</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Coller</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Couper</translation>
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
        <translation>Sélectionner le profil</translation>
    </message>
    <message>
        <source>Next Profile</source>
        <translation>Profil suivant</translation>
    </message>
    <message>
        <source>Prev Profile</source>
        <translation>Profil précédent</translation>
    </message>
    <message>
        <source>Next Effect</source>
        <translation>Effet suivant</translation>
    </message>
    <message>
        <source>Prev Effect</source>
        <translation>Effet précédent</translation>
    </message>
    <message>
        <source>Increase Brightness</source>
        <translation>Augmenter la luminosité</translation>
    </message>
    <message>
        <source>Decrease Brightness</source>
        <translation>Diminuer la luminosité</translation>
    </message>
    <message>
        <source>Select Effect</source>
        <translation>Sélectionner l&apos;effet</translation>
    </message>
    <message>
        <source>Static</source>
        <translation>Statique</translation>
    </message>
    <message>
        <source>Color Wave</source>
        <translation>Vague de couleur</translation>
    </message>
    <message>
        <source>Tornado</source>
        <translation>Tornade</translation>
    </message>
    <message>
        <source>Breathing</source>
        <translation>Respirant</translation>
    </message>
    <message>
        <source>Reactive</source>
        <translation>Réactif</translation>
    </message>
    <message>
        <source>Matrix</source>
        <translation>Matriciel</translation>
    </message>
</context>
<context>
    <name>Profiles::MacrosSubproperty</name>
    <message>
        <source>Macro</source>
        <translation>Macro</translation>
    </message>
</context>
<context>
    <name>Profiles::ProfileResolvingController</name>
    <message>
        <source>Imported</source>
        <translation>Importé</translation>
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
        <translation>Le profil « %1 » a été créé</translation>
    </message>
    <message>
        <source>Profile &quot;%1&quot; was duplicated successfully</source>
        <translation>Le profil « %1 » a été dupliqué</translation>
    </message>
    <message>
        <source>Profile settings were exported successfully</source>
        <translation>Les paramètres du profil ont été exportés</translation>
    </message>
    <message>
        <source>Unable to export profile settings</source>
        <translation>Impossible d&apos;exporter les paramètres du profil</translation>
    </message>
    <message>
        <source>Profile settings were imported successfully</source>
        <translation>Les paramètres du profil ont été importés</translation>
    </message>
    <message>
        <source>Unable to import profile settings</source>
        <translation>Impossible d&apos;importer les paramètres du profil</translation>
    </message>
    <message>
        <source>Profile was removed successfully</source>
        <translation>Le profil a été supprimé</translation>
    </message>
    <message>
        <source>Profile was renamed successfully</source>
        <translation>Le profil a été renommé</translation>
    </message>
    <message>
        <source>Profile &quot;%1&quot; was reset to default successfully</source>
        <translation>Le profil « %1 » a été réinitialisé</translation>
    </message>
</context>
<context>
    <name>TrayMenu</name>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Vérifier les mises à jour</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
</context>
<context>
    <name>Ui::DevicesListModel</name>
    <message>
        <source>%1 battery running low. Please plug the cable to recharge.</source>
        <translation>Batterie de %1 faible. Veuillez brancher le câble pour la recharger.</translation>
    </message>
</context>
<context>
    <name>Ui::FwUpdate::FwUpdateAvailableNotification</name>
    <message>
        <source>Firmware Updates Available</source>
        <translation>Mises à jour du firmware disponibles</translation>
    </message>
    <message>
        <source>A crucial firmware update is necessary to be installed on your device. Please go to the device&apos;s settings page in order to install it.</source>
        <translation>Une mise à jour essentielle du firmware doit être installée sur votre appareil. Rendez-vous sur la page des paramètres de l&apos;appareil pour l&apos;installer.</translation>
    </message>
    <message>
        <source>The newest Firmware version is available for %1. Please Go to Settings in order to install it.</source>
        <translation>La dernière version du firmware est disponible pour %1. Rendez-vous dans les paramètres pour l&apos;installer.</translation>
    </message>
</context>
<context>
    <name>Ui::InactiveDeviceSessionModel</name>
    <message>
        <source>The device is currently used by another application. Please close it and replug the device to proceed.</source>
        <translation>L&apos;appareil est actuellement utilisé par une autre application. Veuillez la fermer et rebrancher l&apos;appareil pour continuer.</translation>
    </message>
    <message>
        <source>The device is currently used by another application. Please close it to proceed.</source>
        <translation>L&apos;appareil est actuellement utilisé par une autre application. Veuillez la fermer pour continuer.</translation>
    </message>
</context>
<context>
    <name>Ui::KeyBinding::KeyBindingModel</name>
    <message>
        <source>Remap</source>
        <translation>Remapper</translation>
    </message>
    <message>
        <source>Fn Layer</source>
        <translation>Couche Fn</translation>
    </message>
    <message>
        <source>Macros</source>
        <translation>Macros</translation>
    </message>
</context>
<context>
    <name>Ui::KeyBinding::MouseButtonParamsListModel</name>
    <message>
        <source>Single Click</source>
        <translation>Clic simple</translation>
    </message>
    <message>
        <source>Double Click</source>
        <translation>Double clic</translation>
    </message>
    <message>
        <source>While Pressed</source>
        <translation>Tant que pressé</translation>
    </message>
    <message>
        <source>Auto-fire</source>
        <translation>Tir automatique</translation>
    </message>
    <message>
        <source>Press the button once to perform a single press-and-release action</source>
        <translation>Appuyez une fois sur le bouton pour un appui suivi d'un relâchement</translation>
    </message>
    <message>
        <source>Press the button once to simulate a double-click action</source>
        <translation>Appuyez une fois sur le bouton pour simuler un double clic</translation>
    </message>
    <message>
        <source>Hold the button to keep it pressed and release it to stop the action</source>
        <translation>Maintenez le bouton pour le garder enfoncé et relâchez-le pour arrêter l'action</translation>
    </message>
    <message>
        <source>Click and hold button for auto-fire (configure clicks per second %1-%2/sec)</source>
        <translation>Maintenez le bouton pour le tir automatique (clics par seconde réglables, %1 à %2/s)</translation>
    </message>
</context>
<context>
    <name>Ui::KeyBinding::SpecialSymbolsList</name>
    <message>
        <source>A with grave</source>
        <translation>A accent grave</translation>
    </message>
    <message>
        <source>A with acute</source>
        <translation>A accent aigu</translation>
    </message>
    <message>
        <source>A with circumflex</source>
        <translation>A accent circonflexe</translation>
    </message>
    <message>
        <source>A with tilde</source>
        <translation>A tilde</translation>
    </message>
    <message>
        <source>A with diaeresis</source>
        <translation>A tréma</translation>
    </message>
    <message>
        <source>A with ring above</source>
        <translation>A rond en chef</translation>
    </message>
    <message>
        <source>AE</source>
        <translation>AE</translation>
    </message>
    <message>
        <source>C with cedilla</source>
        <translation>C cédille</translation>
    </message>
    <message>
        <source>E with grave</source>
        <translation>E accent grave</translation>
    </message>
    <message>
        <source>E with acute</source>
        <translation>E accent aigu</translation>
    </message>
    <message>
        <source>E with circumflex</source>
        <translation>E accent circonflexe</translation>
    </message>
    <message>
        <source>E with diaeresis</source>
        <translation>E tréma</translation>
    </message>
    <message>
        <source>I with grave</source>
        <translation>I accent grave</translation>
    </message>
    <message>
        <source>I with acute</source>
        <translation>I accent aigu</translation>
    </message>
    <message>
        <source>I with circumflex</source>
        <translation>I accent circonflexe</translation>
    </message>
    <message>
        <source>I with diaeresis</source>
        <translation>I tréma</translation>
    </message>
    <message>
        <source>Eth</source>
        <translation>Eth</translation>
    </message>
    <message>
        <source>N with tilde</source>
        <translation>N tilde</translation>
    </message>
    <message>
        <source>O with grave</source>
        <translation>O accent grave</translation>
    </message>
    <message>
        <source>O with acute</source>
        <translation>O accent aigu</translation>
    </message>
    <message>
        <source>O with circumflex</source>
        <translation>O accent circonflexe</translation>
    </message>
    <message>
        <source>O with tilde</source>
        <translation>O tilde</translation>
    </message>
    <message>
        <source>O with diaeresis</source>
        <translation>O tréma</translation>
    </message>
    <message>
        <source>Multiplication sign</source>
        <translation>Signe de multiplication</translation>
    </message>
    <message>
        <source>O with stroke</source>
        <translation>O barré</translation>
    </message>
    <message>
        <source>U with grave</source>
        <translation>U accent grave</translation>
    </message>
    <message>
        <source>U with acute</source>
        <translation>U accent aigu</translation>
    </message>
    <message>
        <source>U with circumflex</source>
        <translation>U accent circonflexe</translation>
    </message>
    <message>
        <source>U with diaeresis</source>
        <translation>U tréma</translation>
    </message>
    <message>
        <source>Y with acute</source>
        <translation>Y accent aigu</translation>
    </message>
    <message>
        <source>Thorn</source>
        <translation>Thorn</translation>
    </message>
    <message>
        <source>Division sign</source>
        <translation>Signe de division</translation>
    </message>
    <message>
        <source>Exclamation mark</source>
        <translation>Point d'exclamation</translation>
    </message>
    <message>
        <source>Quotation mark</source>
        <translation>Guillemet droit</translation>
    </message>
    <message>
        <source>Hashtag</source>
        <translation>Croisillon</translation>
    </message>
    <message>
        <source>Dollar sign</source>
        <translation>Signe dollar</translation>
    </message>
    <message>
        <source>Percent sign</source>
        <translation>Signe pour cent</translation>
    </message>
    <message>
        <source>Ampersand</source>
        <translation>Esperluette</translation>
    </message>
    <message>
        <source>Apostrophe</source>
        <translation>Apostrophe</translation>
    </message>
    <message>
        <source>Left parenthesis</source>
        <translation>Parenthèse ouvrante</translation>
    </message>
    <message>
        <source>Right parenthesis</source>
        <translation>Parenthèse fermante</translation>
    </message>
    <message>
        <source>Asterisk</source>
        <translation>Astérisque</translation>
    </message>
    <message>
        <source>Plus sign</source>
        <translation>Signe plus</translation>
    </message>
    <message>
        <source>Comma</source>
        <translation>Virgule</translation>
    </message>
    <message>
        <source>Hyphen-minus</source>
        <translation>Trait d'union-moins</translation>
    </message>
    <message>
        <source>Full stop (period)</source>
        <translation>Point</translation>
    </message>
    <message>
        <source>Slash</source>
        <translation>Barre oblique</translation>
    </message>
    <message>
        <source>Colon</source>
        <translation>Deux-points</translation>
    </message>
    <message>
        <source>Semicolon</source>
        <translation>Point-virgule</translation>
    </message>
    <message>
        <source>Less-than sign</source>
        <translation>Signe inférieur à</translation>
    </message>
    <message>
        <source>Equals sign</source>
        <translation>Signe égal</translation>
    </message>
    <message>
        <source>Greater-than sign</source>
        <translation>Signe supérieur à</translation>
    </message>
    <message>
        <source>Question mark</source>
        <translation>Point d'interrogation</translation>
    </message>
    <message>
        <source>At sign</source>
        <translation>Arobase</translation>
    </message>
    <message>
        <source>Left square bracket</source>
        <translation>Crochet ouvrant</translation>
    </message>
    <message>
        <source>Backslash</source>
        <translation>Barre oblique inversée</translation>
    </message>
    <message>
        <source>Right square bracket</source>
        <translation>Crochet fermant</translation>
    </message>
    <message>
        <source>Caret</source>
        <translation>Accent circonflexe</translation>
    </message>
    <message>
        <source>Underscore</source>
        <translation>Tiret bas</translation>
    </message>
    <message>
        <source>Grave accent</source>
        <translation>Accent grave</translation>
    </message>
    <message>
        <source>Left curly brace</source>
        <translation>Accolade ouvrante</translation>
    </message>
    <message>
        <source>Right curly brace</source>
        <translation>Accolade fermante</translation>
    </message>
    <message>
        <source>Tilde</source>
        <translation>Tilde</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Euro sign</source>
        <translation>Signe euro</translation>
    </message>
    <message>
        <source>Single low-9 quotation mark</source>
        <translation>Guillemet-virgule inférieur</translation>
    </message>
    <message>
        <source>Latin small letter f with hook</source>
        <translation>Lettre minuscule f crochet</translation>
    </message>
    <message>
        <source>Double low-9 quotation mark</source>
        <translation>Guillemet-virgule double inférieur</translation>
    </message>
    <message>
        <source>Horizontal ellipsis</source>
        <translation>Points de suspension</translation>
    </message>
    <message>
        <source>Dagger</source>
        <translation>Obèle</translation>
    </message>
    <message>
        <source>Double dagger</source>
        <translation>Double obèle</translation>
    </message>
    <message>
        <source>Modifier letter circumflex accent</source>
        <translation>Lettre modificative accent circonflexe</translation>
    </message>
    <message>
        <source>Per mille sign</source>
        <translation>Signe pour mille</translation>
    </message>
    <message>
        <source>Latin capital letter S with caron</source>
        <translation>Lettre majuscule S caron</translation>
    </message>
    <message>
        <source>Single left-pointing angle quotation mark</source>
        <translation>Guillemet simple ouvrant</translation>
    </message>
    <message>
        <source>Latin capital ligature OE</source>
        <translation>Ligature majuscule OE</translation>
    </message>
    <message>
        <source>Latin capital letter Z with caron</source>
        <translation>Lettre majuscule Z caron</translation>
    </message>
    <message>
        <source>Left single quotation mark</source>
        <translation>Guillemet-apostrophe ouvrant</translation>
    </message>
    <message>
        <source>Right single quotation mark</source>
        <translation>Guillemet-apostrophe fermant</translation>
    </message>
    <message>
        <source>Left double quotation mark</source>
        <translation>Guillemet double ouvrant</translation>
    </message>
    <message>
        <source>Right double quotation mark</source>
        <translation>Guillemet double fermant</translation>
    </message>
    <message>
        <source>Bullet</source>
        <translation>Puce</translation>
    </message>
    <message>
        <source>En dash</source>
        <translation>Tiret demi-cadratin</translation>
    </message>
    <message>
        <source>Em dash</source>
        <translation>Tiret cadratin</translation>
    </message>
    <message>
        <source>Small tilde</source>
        <translation>Petit tilde</translation>
    </message>
    <message>
        <source>Trade mark sign</source>
        <translation>Symbole marque</translation>
    </message>
    <message>
        <source>Latin small letter s with caron</source>
        <translation>Lettre minuscule s caron</translation>
    </message>
    <message>
        <source>Single right-pointing angle quotation mark</source>
        <translation>Guillemet simple fermant</translation>
    </message>
    <message>
        <source>Latin small ligature oe</source>
        <translation>Ligature minuscule oe</translation>
    </message>
    <message>
        <source>Latin small letter z with caron</source>
        <translation>Lettre minuscule z caron</translation>
    </message>
    <message>
        <source>Latin capital letter Y with diaeresis</source>
        <translation>Lettre majuscule Y tréma</translation>
    </message>
    <message>
        <source>Inverted exclamation mark</source>
        <translation>Point d'exclamation inversé</translation>
    </message>
    <message>
        <source>Cent sign</source>
        <translation>Signe cent</translation>
    </message>
    <message>
        <source>Pound sign</source>
        <translation>Signe livre</translation>
    </message>
    <message>
        <source>Currency sign</source>
        <translation>Signe monétaire</translation>
    </message>
    <message>
        <source>Yen sign</source>
        <translation>Signe yen</translation>
    </message>
    <message>
        <source>Broken bar</source>
        <translation>Barre interrompue</translation>
    </message>
    <message>
        <source>Section sign</source>
        <translation>Paragraphe</translation>
    </message>
    <message>
        <source>Diaeresis</source>
        <translation>Tréma</translation>
    </message>
    <message>
        <source>Copyright sign</source>
        <translation>Signe copyright</translation>
    </message>
    <message>
        <source>Feminine ordinal indicator</source>
        <translation>Indicateur ordinal féminin</translation>
    </message>
    <message>
        <source>Left-pointing double angle quotation mark</source>
        <translation>Guillemet ouvrant</translation>
    </message>
    <message>
        <source>Not sign</source>
        <translation>Signe négation</translation>
    </message>
    <message>
        <source>Registered sign</source>
        <translation>Marque déposée</translation>
    </message>
    <message>
        <source>Macron</source>
        <translation>Macron</translation>
    </message>
    <message>
        <source>Degree sign</source>
        <translation>Signe degré</translation>
    </message>
    <message>
        <source>Plus-minus sign</source>
        <translation>Signe plus ou moins</translation>
    </message>
    <message>
        <source>Superscript two</source>
        <translation>Exposant deux</translation>
    </message>
    <message>
        <source>Superscript three</source>
        <translation>Exposant trois</translation>
    </message>
    <message>
        <source>Acute accent</source>
        <translation>Accent aigu</translation>
    </message>
    <message>
        <source>Micro sign</source>
        <translation>Signe micro</translation>
    </message>
    <message>
        <source>Pilcrow sign</source>
        <translation>Pied-de-mouche</translation>
    </message>
    <message>
        <source>Middle dot</source>
        <translation>Point médian</translation>
    </message>
    <message>
        <source>Cedilla</source>
        <translation>Cédille</translation>
    </message>
    <message>
        <source>Superscript one</source>
        <translation>Exposant un</translation>
    </message>
    <message>
        <source>Masculine ordinal indicator</source>
        <translation>Indicateur ordinal masculin</translation>
    </message>
    <message>
        <source>Right-pointing double angle quotation mark</source>
        <translation>Guillemet fermant</translation>
    </message>
    <message>
        <source>Vulgar fraction one quarter</source>
        <translation>Fraction un quart</translation>
    </message>
    <message>
        <source>Vulgar fraction one half</source>
        <translation>Fraction un demi</translation>
    </message>
    <message>
        <source>Vulgar fraction three quarters</source>
        <translation>Fraction trois quarts</translation>
    </message>
    <message>
        <source>Inverted question mark</source>
        <translation>Point d'interrogation inversé</translation>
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
        <translation>La macro contient des événements non valides.</translation>
    </message>
    <message>
        <source>Assigned macro is empty.</source>
        <translation>La macro attribuée est vide.</translation>
    </message>
</context>
<context>
    <name>Ui::NamesProvider</name>
    <message>
        <source>Illumination</source>
        <translation>Éclairage</translation>
    </message>
    <message>
        <source>Key binding</source>
        <translation>La liaison</translation>
    </message>
    <message>
        <source>Media dock</source>
        <translation>Media dock</translation>
    </message>
    <message>
        <source>DPI</source>
        <translation>DPI</translation>
    </message>
    <message>
        <source>Product settings</source>
        <translation>Paramètres du produit</translation>
    </message>
    <message>
        <source>Keyboard</source>
        <translation>Clavier</translation>
    </message>
    <message>
        <source>Mouse</source>
        <translation>Souris</translation>
    </message>
    <message>
        <source>Case</source>
        <translation>Boîtier</translation>
    </message>
    <message>
        <source>PSU</source>
        <translation>Alimentation</translation>
    </message>
    <message>
        <source>Pump</source>
        <translation>Pompe</translation>
    </message>
    <message>
        <source>Air cooler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fan</source>
        <translation>Ventilateur</translation>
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
        <translation>Nouveau</translation>
    </message>
    <message>
        <source>Fixed</source>
        <translation>Corrigé</translation>
    </message>
    <message>
        <source>Improved</source>
        <translation>Amélioré</translation>
    </message>
</context>
<context>
    <name>Ui::Tray::TrayIcon</name>
    <message>
        <source>Update available</source>
        <translation>Mise à jour disponible</translation>
    </message>
    <message>
        <source>Click here to open the application and view details.</source>
        <translation>Cliquer ici pour ouvrir l&apos;application et voir les détails.</translation>
    </message>
    <message>
        <source>You have the latest version</source>
        <translation>Vous disposez de la dernière version</translation>
    </message>
    <message>
        <source>No updates available</source>
        <translation>Pas de mise à jour disponible</translation>
    </message>
</context>
<context>
    <name>AssetsGridView</name>
    <message>
        <source>Select Image</source>
        <translation>Sélectionner une image</translation>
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
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>BasicNotificationDelegate</name>
    <message>
        <source>View patch notes</source>
        <translation>Voir les notes de mise à jour</translation>
    </message>
    <message>
        <source>Go to Settings</source>
        <translation>Aller dans paramètres</translation>
    </message>
</context>
<context>
    <name>NotificationsListPanel</name>
    <message>
        <source>Notifications</source>
        <translation>Notifications</translation>
    </message>
    <message>
        <source>You do not have&lt;br/&gt;any notifications</source>
        <translation>Vous n&apos;avez&lt;br/&gt;aucune notification</translation>
    </message>
</context>
<context>
    <name>Ui::WinRegValidationModel</name>
    <message>
        <source>Key Binding Warning</source>
        <translation>Avertissement sur l&apos;attribution des touches</translation>
    </message>
    <message>
        <source>Due to certain system registry settings, some key bindings may not work correctly. A system reboot is required to resolve the issue.</source>
        <translation>En raison de certains paramètres du registre système, certaines attributions de touches peuvent ne pas fonctionner correctement. Un redémarrage du système est nécessaire pour résoudre le problème.</translation>
    </message>
</context>
<context>
    <name>ImageCropEditor</name>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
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
        <translation>Sélectionner</translation>
    </message>
</context>
<context>
    <name>SearchComboBoxPopup</name>
    <message>
        <source>No results found</source>
        <translation>Pas de résultat</translation>
    </message>
</context>
<context>
    <name>SearchTextField</name>
    <message>
        <source>Search...</source>
        <translation>Chercher</translation>
    </message>
</context>
<context>
    <name>ApplicationMenu</name>
    <message>
        <source>Home</source>
        <translation>Accueil</translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation>Notifications</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Profils</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
</context>
<context>
    <name>PatchNotesPopup</name>
    <message>
        <source>Patch notes for %1 version %2</source>
        <translation>Notes de mise à jour de %1, version %2</translation>
    </message>
    <message>
        <source>Patch notes for version %1</source>
        <translation>Notes de mise à jour de la version %1</translation>
    </message>
</context>
<context>
    <name>PatchNotesView</name>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Install now</source>
        <translation>Installer maintenant</translation>
    </message>
</context>
<context>
    <name>DeviceDelegate</name>
    <message>
        <source>The device is currently used by another application. Please close it to proceed.</source>
        <translation>L’appareil est actuellement utilisé par une autre application. Veuillez la fermer pour continuer.</translation>
    </message>
    <message>
        <source>A firmware update is required to continue using the device.</source>
        <translation>Une mise à jour du micrologiciel est nécessaire pour continuer à utiliser l’appareil.</translation>
    </message>
    <message>
        <source>Something went wrong while detecting the device. Please replug it.</source>
        <translation>Une erreur s’est produite lors de la détection de l’appareil. Veuillez le rebrancher.</translation>
    </message>
    <message>
        <source>Something went wrong while detecting the device.</source>
        <translation>Une erreur s’est produite lors de la détection de l’appareil.</translation>
    </message>
    <message>
        <source>To ensure the best experience with your device, a quick firmware update is required. This will unlock all features and optimize performance. It only takes a moment - let’s get you set up!</source>
        <translation>Pour profiter au mieux de votre appareil, une courte mise à jour du micrologiciel est nécessaire. Elle débloque toutes les fonctions et optimise les performances. Cela ne prend qu’un instant – c’est parti !</translation>
    </message>
    <message>
        <source>Please connect both the mouse and dongle to proceed with update</source>
        <translation>Veuillez connecter la souris et le récepteur pour lancer la mise à jour</translation>
    </message>
    <message>
        <source>Your device was not detected correctly. Try unplugging and reconnecting it to ensure a proper connection. </source>
        <translation>Votre appareil n’a pas été détecté correctement. Débranchez-le puis rebranchez-le pour garantir une bonne connexion. </translation>
    </message>
    <message>
        <source>If the issue persists, reset the device to its default settings. </source>
        <translation>Si le problème persiste, rétablissez les paramètres par défaut de l’appareil. </translation>
    </message>
    <message>
        <source>If the problem remains, &lt;a href=&quot;%1&quot;&gt;contact support&lt;/a&gt; for further assistance.</source>
        <translation>Si le problème subsiste, &lt;a href=&quot;%1&quot;&gt;contactez l’assistance&lt;/a&gt; pour obtenir de l’aide.</translation>
    </message>
    <message>
        <source>The wireless receiver is connected but the device is currently off</source>
        <translation>Le récepteur sans fil est connecté, mais l’appareil est éteint</translation>
    </message>
    <message>
        <source>Reset to Default</source>
        <translation>Rétablir les paramètres par défaut</translation>
    </message>
    <message>
        <source>Update the firmware</source>
        <translation>Mettre à jour le micrologiciel</translation>
    </message>
</context>
<context>
    <name>DeviceFactoryResetDialog</name>
    <message>
        <source>Reset device &quot;%1&quot; to factory settings?</source>
        <translation>Réinitialiser l’appareil « %1 » aux paramètres d’usine ?</translation>
    </message>
    <message>
        <source>You are about to reset &quot;%1&quot; device to factory settings.&lt;br/&gt;Device will reconnect after reset operation.</source>
        <translation>Vous êtes sur le point de réinitialiser l’appareil « %1 » aux paramètres d’usine.&lt;br/&gt;L’appareil se reconnectera après la réinitialisation.</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Réinitialiser</translation>
    </message>
</context>
<context>
    <name>HomeScreen</name>
    <message>
        <source>No devices detected.&lt;br/&gt;Please connect your device.</source>
        <translation>Aucun appareil détecté.&lt;br/&gt;Veuillez connecter votre appareil.</translation>
    </message>
    <message>
        <source>Learn more how to connect</source>
        <translation>En savoir plus sur la connexion</translation>
    </message>
</context>
<context>
    <name>InactiveDeviceSessionPopup</name>
    <message>
        <source>Active Session Warning</source>
        <translation>Avertissement de session active</translation>
    </message>
    <message>
        <source>Active session detected. Please terminate it to proceed.</source>
        <translation>Session active détectée. Veuillez la fermer pour continuer.</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuer</translation>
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
        <translation>Redémarrer</translation>
    </message>
</context>
<context>
    <name>ColorPickerPopup</name>
    <message>
        <source>Color settings</source>
        <translation>Paramétrage des couleurs</translation>
    </message>
</context>
<context>
    <name>PresetDelegate</name>
    <message>
        <source>Rename</source>
        <translation>Renommer</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Supprimer</translation>
    </message>
</context>
<context>
    <name>PresetsViewBase</name>
    <message>
        <source>Presets</source>
        <translation>Préréglages</translation>
    </message>
    <message>
        <source>This is your presets. Right click on the color to see options.</source>
        <translation>Voici vos préréglages. Faites un clic droit sur les couleurs pour voir les options.</translation>
    </message>
    <message>
        <source>Click here to add the selected custom color to your presets</source>
        <translation>Cliquez ici pour ajouter la couleur personnalisée sélectionnée à vos préréglages.</translation>
    </message>
    <message>
        <source>You reached the maximum number of colors.</source>
        <translation>Vous avez atteint le nombre maximal de couleurs.</translation>
    </message>
</context>
<context>
    <name>Ui::GradientPresetsListModel</name>
    <message>
        <source>Gradient %1</source>
        <translation>Dégradé %1</translation>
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
        <translation>Jaune</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Vert</translation>
    </message>
    <message>
        <source>Turquoise</source>
        <translation>Turquoise</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Bleu</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Violet</translation>
    </message>
    <message>
        <source>Pink</source>
        <translation>Rose</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rouge</translation>
    </message>
</context>
<context>
    <name>BacklightFunctionView</name>
    <message>
        <source>Action</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>Effects</source>
        <translation>Effets</translation>
    </message>
</context>
<context>
    <name>KeyBindingPanel</name>
    <message>
        <source>Key binding</source>
        <translation>La liaison</translation>
    </message>
    <message>
        <source>Key binding is&lt;br/&gt;turned off</source>
        <translation>La liaison des touches&lt;br/&gt;est désactivée</translation>
    </message>
</context>
<context>
    <name>KeyBindingTab</name>
    <message>
        <source>Key</source>
        <translation>Touche</translation>
    </message>
    <message>
        <source>Function</source>
        <translation>Fonction</translation>
    </message>
    <message>
        <source>Select key&lt;br/&gt;to setup&lt;br/&gt;function</source>
        <translation>Sélectionnez&lt;br/&gt;une touche&lt;br/&gt;pour configurer&lt;br/&gt;la fonction</translation>
    </message>
    <message>
        <source>Reset to default</source>
        <translation>Restaurer les paramètres par défaut</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>Reset to Default?</source>
        <translation>Réinitialiser par défaut ?</translation>
    </message>
    <message>
        <source>Are you sure you want to reset Remap settings to default? All the custom settings will be erased.</source>
        <translation>Êtes-vous sûr de vouloir réinitialiser les paramètres de remappage par défaut ? Tous les paramètres personnalisés seront effacés.</translation>
    </message>
</context>
<context>
    <name>KeySelector</name>
    <message>
        <source>Select a key</source>
        <translation>Choisir une touche</translation>
    </message>
    <message>
        <source>You can select a key to create a new binding</source>
        <translation>Vous pouvez choisir une touche pour créer une nouvelle liaison</translation>
    </message>
</context>
<context>
    <name>KeysComboBox</name>
    <message>
        <source>Select a key</source>
        <translation>Choisir une touche</translation>
    </message>
</context>
<context>
    <name>MacroFunctionView</name>
    <message>
        <source>Select Macro</source>
        <translation>Choisir une macro</translation>
    </message>
</context>
<context>
    <name>MediaFunctionView</name>
    <message>
        <source>Action</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>Audio output device</source>
        <translation>Périphérique de sortie audio</translation>
    </message>
</context>
<context>
    <name>MouseFunctionView</name>
    <message>
        <source>Action</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Clicks per second</source>
        <translation>Clics par seconde</translation>
    </message>
</context>
<context>
    <name>OpenLinkFunctionView</name>
    <message>
        <source>Select file</source>
        <translation>Choisir un fichier</translation>
    </message>
    <message>
        <source>Select folder</source>
        <translation>Choisir un dossier</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>Click to select file</source>
        <translation>Cliquez pour choisir un fichier</translation>
    </message>
    <message>
        <source>Click to select folder</source>
        <translation>Cliquez pour choisir un dossier</translation>
    </message>
    <message>
        <source>Enter URL</source>
        <translation>Saisissez l&apos;URL</translation>
    </message>
    <message>
        <source>The path is too long. Please reduce its length and try again.</source>
        <translation>Le chemin est trop long. Veuillez le raccourcir et réessayer.</translation>
    </message>
    <message>
        <source>The link format is invalid. Please enter a valid URL and try again.</source>
        <translation>Le format du lien n&apos;est pas valide. Veuillez saisir une URL valide et réessayer.</translation>
    </message>
</context>
<context>
    <name>OsCommandsFunctionView</name>
    <message>
        <source>Action</source>
        <translation>Action</translation>
    </message>
</context>
<context>
    <name>ProfileFunctionView</name>
    <message>
        <source>Action</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>Select Profile</source>
        <translation>Choisir un profil</translation>
    </message>
</context>
<context>
    <name>StandardKeysDefaultTab</name>
    <message>
        <source>Remap to</source>
        <translation>Réaffecter à</translation>
    </message>
    <message>
        <source>Modifiers</source>
        <translation>Modificateurs</translation>
    </message>
    <message>
        <source>You can select a modifier(s) to create a new binding</source>
        <translation>Vous pouvez choisir un ou plusieurs modificateurs pour créer une nouvelle liaison</translation>
    </message>
</context>
<context>
    <name>StandardKeysFunctionView</name>
    <message>
        <source>Default</source>
        <translation>Par défaut</translation>
    </message>
    <message>
        <source>Special</source>
        <translation>Spécial</translation>
    </message>
    <message>
        <source>F-Keys</source>
        <translation>Touches F</translation>
    </message>
</context>
<context>
    <name>StandardKeysSpecialTab</name>
    <message>
        <source>Remap to</source>
        <translation>Réaffecter à</translation>
    </message>
</context>
</TS>
