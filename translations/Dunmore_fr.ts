<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en_US">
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
</TS>
