<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en_US">
<context>
    <name>App::CompositionRoot</name>
    <message>
        <source>The settings file cannot be written, so changed settings will not be kept after Tavrin quits.</source>
        <translation>Le fichier de paramètres ne peut pas être écrit : les paramètres modifiés ne seront pas conservés après la fermeture de Tavrin.</translation>
    </message>
    <message>
        <source>The disk is full, so changed settings cannot be written yet. They are written once there is room on the disk.</source>
        <translation>Le disque est plein : les paramètres modifiés ne peuvent pas encore être écrits. Ils le seront dès qu’il y aura de la place sur le disque.</translation>
    </message>
    <message>
        <source>The profile files cannot be written, so changed profile settings will not be kept after Tavrin quits.</source>
        <translation>Les fichiers de profil ne peuvent pas être écrits : les paramètres de profil modifiés ne seront pas conservés après la fermeture de Tavrin.</translation>
    </message>
    <message>
        <source>The disk is full, so changed profile settings cannot be written yet. They are written once there is room on the disk.</source>
        <translation>Le disque est plein : les paramètres de profil modifiés ne peuvent pas encore être écrits. Ils le seront dès qu’il y aura de la place sur le disque.</translation>
    </message>
    <message>
        <source>The settings file can be written again: the changed settings are kept.</source>
        <translation>Le fichier de paramètres peut de nouveau être écrit : les paramètres modifiés sont conservés.</translation>
    </message>
    <message>
        <source>The profile files can be written again: the changed profile settings are kept.</source>
        <translation>Les fichiers de profil peuvent de nouveau être écrits : les paramètres de profil modifiés sont conservés.</translation>
    </message>
    <message>
        <source>A device did not take the lighting sent to it, so its lights may differ from what Tavrin shows.</source>
        <translation>Un appareil n’a pas pris l’éclairage qui lui a été envoyé : ses lumières peuvent différer de ce qu’affiche Tavrin.</translation>
    </message>
    <message>
        <source>The devices take their lighting again: their lights are as Tavrin shows them.</source>
        <translation>Les appareils prennent de nouveau leur éclairage : leurs lumières sont conformes à ce qu’affiche Tavrin.</translation>
    </message>
    <message>
        <source>Tavrin cannot write its log files in %1, so this run keeps no log to export.</source>
        <translation>Tavrin ne peut pas écrire ses fichiers de logs dans %1 : cette exécution n&apos;aura donc aucun log à exporter.</translation>
    </message>
    <message>
        <source>The settings file %1 was not yours, so Tavrin set it aside and started with the default settings.</source>
        <translation>Le fichier de paramètres %1 ne vous appartenait pas : Tavrin l&apos;a donc mis de côté et a démarré avec les paramètres par défaut.</translation>
    </message>
    <message>
        <source>The settings file %1 is not yours, and Tavrin cannot set it aside, so it started with the default settings.</source>
        <translation>Le fichier de paramètres %1 ne vous appartient pas et Tavrin ne peut pas le mettre de côté : il a donc démarré avec les paramètres par défaut.</translation>
    </message>
    <message>
        <source>The settings file cannot be written while another user&apos;s file at %1 cannot be set aside. Move or remove it, and the changed settings are kept.</source>
        <translation>Le fichier de paramètres ne peut pas être écrit tant que le fichier d&apos;un autre utilisateur en %1 ne peut pas être mis de côté. Déplacez-le ou supprimez-le, et les paramètres modifiés seront conservés.</translation>
    </message>
    <message>
        <source>The settings file cannot be written while %1 is in the way of its lock. Move or remove it, and the changed settings are kept.</source>
        <translation>Le fichier de paramètres ne peut pas être écrit tant que %1 occupe la place de son verrou. Déplacez-le ou supprimez-le, et les paramètres modifiés seront conservés.</translation>
    </message>
    <message>
        <source>Installing the firmware of %1</source>
        <translation>Installation du firmware de %1</translation>
    </message>
</context>
<context>
    <name>App::FailedInstallationReport</name>
    <message>
        <source>Firmware update failed</source>
        <translation>Échec de la mise à jour du firmware</translation>
    </message>
    <message>
        <source>The firmware update of %1 failed, and Tavrin ended as asked. Connect the device, start Tavrin and update it again.</source>
        <translation>La mise à jour du firmware de %1 a échoué, et Tavrin s’est fermé comme demandé. Connectez l’appareil, démarrez Tavrin et mettez-le de nouveau à jour.</translation>
    </message>
    <message>
        <source>The firmware update of %1 failed when Tavrin ran last. Update it again from its product settings.</source>
        <translation>La mise à jour du firmware de %1 a échoué lors de la dernière exécution de Tavrin. Mettez-le de nouveau à jour depuis ses paramètres du produit.</translation>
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
    <name>AssetsGridView</name>
    <message>
        <source>Select Image</source>
        <translation>Sélectionner une image</translation>
    </message>
</context>
<context>
    <name>AssetsStorage::IAssetsStorage</name>
    <message>
        <source>"%1" cannot be read as a picture.</source>
        <translation>« %1 » ne peut pas être lu comme une image.</translation>
    </message>
    <message>
        <source>"%1" could not be stored with your pictures.</source>
        <translation>« %1 » n’a pas pu être enregistré avec vos images.</translation>
    </message>
</context>
<context>
    <name>AssetsStorage::ImageAssetsStorage</name>
    <message>
        <source>Images</source>
        <translation>Images</translation>
    </message>
    <message>
        <source>"%1" is too large: %2 × %3 pixels, at most %4 megapixels.</source>
        <translation>« %1 » est trop grand : %2 × %3 pixels, au plus %4 mégapixels.</translation>
    </message>
</context>
<context>
    <name>BannerArtwork</name>
    <message>
        <source>Norvane Community</source>
        <translation>Communauté Norvane</translation>
    </message>
    <message>
        <source>Tips · Profiles · Firmware news</source>
        <translation>Astuces · Profils · Actualités du firmware</translation>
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
    <name>ColorPickerPopup</name>
    <message>
        <source>Color settings</source>
        <translation>Paramétrage des couleurs</translation>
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
    <name>DelegateNameEditor</name>
    <message>
        <source>A name cannot be empty.</source>
        <translation>Un nom ne peut pas être vide.</translation>
    </message>
    <message>
        <source>Names have at most %1 characters; emoji and some accented letters count as more than one.</source>
        <translation>Les noms comptent au plus %1 caractères ; les émojis et certaines lettres accentuées comptent pour plusieurs.</translation>
    </message>
</context>
<context>
    <name>DeviceDelegate</name>
    <message>
        <source>The device is currently used by another application. Please close it to proceed.</source>
        <translation>L'appareil est actuellement utilisé par une autre application. Veuillez la fermer pour continuer.</translation>
    </message>
    <message>
        <source>A firmware update is required to continue using the device.</source>
        <translation>Une mise à jour du firmware est nécessaire pour continuer à utiliser l’appareil.</translation>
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
        <translation>Pour profiter au mieux de votre appareil, une courte mise à jour du firmware est nécessaire. Elle débloque toutes les fonctions et optimise les performances. Cela ne prend qu’un instant – c’est parti !</translation>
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
        <source>If the problem remains, &lt;a href="%1"&gt;contact support&lt;/a&gt; for further assistance.</source>
        <translation>Si le problème subsiste, &lt;a href="%1"&gt;contactez l’assistance&lt;/a&gt; pour obtenir de l’aide.</translation>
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
        <translation>Mettre à jour le firmware</translation>
    </message>
</context>
<context>
    <name>DeviceFactoryResetDialog</name>
    <message>
        <source>Reset device "%1" to factory settings?</source>
        <translation>Réinitialiser l’appareil « %1 » aux paramètres d’usine ?</translation>
    </message>
    <message>
        <source>You are about to reset "%1" device to factory settings.&lt;br/&gt;Device will reconnect after reset operation.</source>
        <translation>Vous êtes sur le point de réinitialiser l’appareil « %1 » aux paramètres d’usine.&lt;br/&gt;L’appareil se reconnectera après la réinitialisation.</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Réinitialiser</translation>
    </message>
</context>
<context>
    <name>DeviceKey</name>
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
        <source>Mouse Forward</source>
        <translation>Souris avant</translation>
    </message>
    <message>
        <source>Mouse Back</source>
        <translation>Souris arrière</translation>
    </message>
    <message>
        <source>Scroll Wheel Up</source>
        <translation>Molette vers le haut</translation>
    </message>
    <message>
        <source>Scroll Wheel Down</source>
        <translation>Molette vers le bas</translation>
    </message>
    <message>
        <source>DPI Button</source>
        <translation>Bouton DPI</translation>
    </message>
    <message>
        <source>Scroll Left</source>
        <translation>Défilement à gauche</translation>
    </message>
    <message>
        <source>Scroll Right</source>
        <translation>Défilement à droite</translation>
    </message>
    <message>
        <source>Wheel press</source>
        <translation>Appui sur la molette</translation>
    </message>
    <message>
        <source>Wheel rotate left</source>
        <translation>Molette vers la gauche</translation>
    </message>
    <message>
        <source>Wheel rotate right</source>
        <translation>Molette vers la droite</translation>
    </message>
    <message>
        <source>Wheel ring</source>
        <translation>Anneau de la molette</translation>
    </message>
    <message>
        <source>Dock Left</source>
        <translation>Module gauche</translation>
    </message>
    <message>
        <source>Dock Right</source>
        <translation>Module droit</translation>
    </message>
    <message>
        <source>Left Button (MB1)</source>
        <translation>Bouton gauche (MB1)</translation>
    </message>
    <message>
        <source>Right Button (MB2)</source>
        <translation>Bouton droit (MB2)</translation>
    </message>
    <message>
        <source>Middle Button (MB3)</source>
        <translation>Bouton du milieu (MB3)</translation>
    </message>
    <message>
        <source>Forward (MB5)</source>
        <translation>Avant (MB5)</translation>
    </message>
    <message>
        <source>Backward (MB4)</source>
        <translation>Arrière (MB4)</translation>
    </message>
    <message>
        <source>Scroll Left Button</source>
        <translation>Bouton de défilement à gauche</translation>
    </message>
    <message>
        <source>Scroll Right Button</source>
        <translation>Bouton de défilement à droite</translation>
    </message>
    <message>
        <source>Wheel rotate ccw</source>
        <translation>Molette dans le sens antihoraire</translation>
    </message>
    <message>
        <source>Wheel rotate cw</source>
        <translation>Molette dans le sens horaire</translation>
    </message>
    <message>
        <source>Media Dock Left Button</source>
        <translation>Bouton gauche du module multimédia</translation>
    </message>
    <message>
        <source>Media Dock Right Button</source>
        <translation>Bouton droit du module multimédia</translation>
    </message>
    <message>
        <source>Menu Key</source>
        <translation>Touche Menu</translation>
    </message>
    <message>
        <source>Key 1</source>
        <translation>Touche 1</translation>
    </message>
    <message>
        <source>Image Key 1</source>
        <translation>Touche image 1</translation>
    </message>
    <message>
        <source>Key 2</source>
        <translation>Touche 2</translation>
    </message>
    <message>
        <source>Image Key 2</source>
        <translation>Touche image 2</translation>
    </message>
    <message>
        <source>Key 3</source>
        <translation>Touche 3</translation>
    </message>
    <message>
        <source>Image Key 3</source>
        <translation>Touche image 3</translation>
    </message>
    <message>
        <source>Key 4</source>
        <translation>Touche 4</translation>
    </message>
    <message>
        <source>Image Key 4</source>
        <translation>Touche image 4</translation>
    </message>
    <message>
        <source>Key 5</source>
        <translation>Touche 5</translation>
    </message>
    <message>
        <source>Image Key 5</source>
        <translation>Touche image 5</translation>
    </message>
    <message>
        <source>Key 6</source>
        <translation>Touche 6</translation>
    </message>
    <message>
        <source>Image Key 6</source>
        <translation>Touche image 6</translation>
    </message>
    <message>
        <source>Key 7</source>
        <translation>Touche 7</translation>
    </message>
    <message>
        <source>Image Key 7</source>
        <translation>Touche image 7</translation>
    </message>
    <message>
        <source>Key 8</source>
        <translation>Touche 8</translation>
    </message>
    <message>
        <source>Image Key 8</source>
        <translation>Touche image 8</translation>
    </message>
</context>
<context>
    <name>DpiLevelItem</name>
    <message>
        <source>The active DPI level cannot be disabled.</source>
        <translation>Le niveau DPI actif ne peut pas être désactivé.</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Actif</translation>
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
        <translation>Niveaux DPI</translation>
    </message>
    <message>
        <source>Adjusting DPI levels allows you to control the sensitivity of your mouse.</source>
        <translation>Les niveaux DPI permettent de régler la sensibilité de votre souris.</translation>
    </message>
    <message>
        <source>Reset DPI to default</source>
        <translation>Restaurer les DPI par défaut</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Réinitialiser</translation>
    </message>
</context>
<context>
    <name>FwUpdateConfirmationDialog</name>
    <message>
        <source>Firmware Updates Available</source>
        <translation>Mises à jour du firmware disponibles</translation>
    </message>
    <message>
        <source>A new firmware version is available. Updating the firmware is important to ensure optimal performance, improved features, and compatibility with the latest updates. It can take up to 2 minutes. Would you like to update it now?</source>
        <translation>Une nouvelle version du firmware est disponible. Mettre à jour le firmware est important pour des performances optimales, des fonctions améliorées et la compatibilité avec les dernières mises à jour. Cela peut prendre jusqu'à 2 minutes. Voulez-vous le mettre à jour maintenant ?</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Mise à jour</translation>
    </message>
</context>
<context>
    <name>FwUpdatePopup</name>
    <message>
        <source>Firmware Update</source>
        <translation>Mise à jour du firmware</translation>
    </message>
    <message>
        <source>A crucial firmware update is currently being installed on your device. It can take up to 2 minutes. Please do not close the application or disconnect the device until the update is fully complete.</source>
        <translation>Une mise à jour essentielle du firmware est en cours d'installation sur votre appareil. Cela peut prendre jusqu'à 2 minutes. Ne fermez pas l'application et ne débranchez pas l'appareil avant la fin complète de la mise à jour.</translation>
    </message>
    <message>
        <source>The firmware update is complete. Your device is ready to use.</source>
        <translation>La mise à jour du firmware est terminée. Votre appareil est prêt à l'emploi.</translation>
    </message>
    <message>
        <source>The firmware update was not completed.</source>
        <translation>La mise à jour du firmware n'a pas pu être terminée.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Terminer</translation>
    </message>
    <message>
        <source>Tavrin ends once the installation has ended.</source>
        <translation>Tavrin se fermera une fois l’installation terminée.</translation>
    </message>
    <message>
        <source>The logout was put off until the installation has ended. Log out again then.</source>
        <translation>La déconnexion a été reportée jusqu’à la fin de l’installation. Déconnectez-vous ensuite de nouveau.</translation>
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
        <translation>Préparation de l'installation</translation>
    </message>
    <message>
        <source>Firmware Installation</source>
        <translation>Installation du firmware</translation>
    </message>
    <message>
        <source>Device Restart</source>
        <translation>Redémarrage de l'appareil</translation>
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
        <translation>Erreur</translation>
    </message>
    <message>
        <source>New v %1</source>
        <translation>Nouvelle version %1</translation>
    </message>
    <message>
        <source>Checking...</source>
        <translation>Vérification en cours</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Mise à jour</translation>
    </message>
    <message>
        <source>Updating...</source>
        <translation>Mise à jour...</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Vérifier les mises à jour</translation>
    </message>
    <message>
        <source>To continue, turn on your device, connect it via USB cable</source>
        <translation>Pour continuer, allumez votre appareil et connectez-le avec un câble USB</translation>
    </message>
    <message>
        <source>Firmware Version</source>
        <translation>Version du firmware</translation>
    </message>
    <message>
        <source>Multi-module device</source>
        <translation>Appareil multimodule</translation>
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
        <translation>%1 est hors limites : de %2 à %3.</translation>
    </message>
    <message>
        <source>%1 is not a number.</source>
        <translation>%1 n'est pas un nombre.</translation>
    </message>
</context>
<context>
    <name>KeyboardLayoutSelectorRow</name>
    <message>
        <source>Layout</source>
        <translation>Disposition</translation>
    </message>
    <message>
        <source>You can change the keyboard layout.</source>
        <translation>Vous pouvez changer la disposition du clavier.</translation>
    </message>
    <message>
        <source>Keyboard layout change</source>
        <translation>Changement de disposition du clavier</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmer</translation>
    </message>
    <message>
        <source>You are about to change the keyboard layout to %1. This will reset the device to factory settings.</source>
        <translation>Vous allez passer la disposition du clavier à %1. L’appareil sera réinitialisé aux paramètres d’usine.</translation>
    </message>
</context>
<context>
    <name>KeyboardProductSettings</name>
    <message>
        <source>Game mode</source>
        <translation>Mode jeu</translation>
    </message>
    <message>
        <source>Press %1 to turn on/off Game Mode. Game Mode disables the key combinations below to avoid accidental minimizing in the heat of battle.</source>
        <translation>Appuyez sur %1 pour activer ou désactiver le mode jeu. Le mode jeu désactive les combinaisons de touches ci-dessous pour éviter toute réduction accidentelle en pleine partie.</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>ACTIVÉ</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>DÉSACTIVÉ</translation>
    </message>
    <message>
        <source>Disable SHIFT + TAB</source>
        <translation>Désactiver MAJ + TAB</translation>
    </message>
    <message>
        <source>Disable ALT + F4</source>
        <translation>Désactiver ALT + F4</translation>
    </message>
    <message>
        <source>Disable Windows Key</source>
        <translation>Désactiver la touche Windows</translation>
    </message>
    <message>
        <source>Disable ALT + TAB</source>
        <translation>Désactiver ALT + TAB</translation>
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
    <name>MediaDockAssetsPanel</name>
    <message>
        <source>Apply</source>
        <translation>Appliquer</translation>
    </message>
</context>
<context>
    <name>MediaDockAssetsPopup</name>
    <message>
        <source>Image settings</source>
        <translation>Paramètres de l'image</translation>
    </message>
    <message>
        <source>Minimum image size for the device screen is %1. To avoid artifacts, we recommend using higher resolution images.</source>
        <translation>La taille minimale d'une image pour l'écran de l'appareil est de %1. Pour éviter les artefacts, nous recommandons des images de plus haute résolution.</translation>
    </message>
</context>
<context>
    <name>MediaDockImageSelector</name>
    <message>
        <source>Please wait, the image is loading on the device</source>
        <translation>Veuillez patienter, l’image est en cours de chargement sur l’appareil</translation>
    </message>
</context>
<context>
    <name>MediaDockLayoutView</name>
    <message>
        <source>This button can be remapped only at the Key Binding tab. Double-click to go to the Key Binding tab.&lt;br/&gt;You need to activate the “CUSTOM” mode on the display to use these rebinds be active.</source>
        <translation>Ce bouton ne peut être réaffecté que dans l’onglet Affectation des touches. Double-cliquez pour ouvrir l’onglet Affectation des touches.&lt;br/&gt;Activez le mode « CUSTOM » sur l’écran pour que ces affectations prennent effet.</translation>
    </message>
</context>
<context>
    <name>MediaDockSettings</name>
    <message>
        <source>Menu color</source>
        <translation>Couleur du menu</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Idle graphic</source>
        <translation>Image de veille</translation>
    </message>
    <message>
        <source>This image will appear on the display when it is not used for a while.</source>
        <translation>Cette image s’affiche à l’écran lorsqu’il n’est pas utilisé pendant un moment.</translation>
    </message>
    <message>
        <source>Show idle image after</source>
        <translation>Afficher l’image de veille après</translation>
    </message>
    <message>
        <source>sec</source>
        <translation>s</translation>
    </message>
    <message>
        <source>Turn off screen after</source>
        <translation>Éteindre l’écran après</translation>
    </message>
    <message>
        <source>Reset screen settings</source>
        <translation>Réinitialiser les réglages de l’écran</translation>
    </message>
    <message>
        <source>Affects Screen Settings configuration only.</source>
        <translation>Ne concerne que les réglages de l’écran.</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Affichage</translation>
    </message>
    <message>
        <source>The standard idle image is the Norvane logo. Click on the image to select a different graphic, or upload your own.</source>
        <translation>L’image de veille par défaut est le logo Norvane. Cliquez sur l’image pour choisir une autre image ou importer la vôtre.</translation>
    </message>
    <message>
        <source>Clock type</source>
        <translation>Format de l’horloge</translation>
    </message>
    <message>
        <source>Select displayed clock format.</source>
        <translation>Sélectionnez le format de l’horloge affichée.</translation>
    </message>
</context>
<context>
    <name>MediaDockSettingsPanel</name>
    <message>
        <source>Media Dock</source>
        <translation>Module multimédia</translation>
    </message>
</context>
<context>
    <name>MouseProductSettings</name>
    <message>
        <source>Power saving mode</source>
        <translation>Mode économie d’énergie</translation>
    </message>
    <message>
        <source>Enables balanced performance settings to maximize your wireless usage by limiting polling rate, tracking speed and acceleration.</source>
        <translation>Active des réglages équilibrés qui limitent le taux d’interrogation, la vitesse de suivi et l’accélération pour prolonger l’utilisation sans fil.</translation>
    </message>
    <message>
        <source>Sensor</source>
        <translation>Capteur</translation>
    </message>
    <message>
        <source>Sensitivity</source>
        <translation>Sensibilité</translation>
    </message>
    <message>
        <source>You can adjust your mouse cursor sensitivity. Choose from %1 sensitivity levels.</source>
        <translation>Réglez la sensibilité du pointeur de la souris. Choisissez parmi %1 niveaux de sensibilité.</translation>
    </message>
    <message>
        <source>Lift-off distance</source>
        <translation>Distance de levée</translation>
    </message>
    <message>
        <source>Adjust how high the mouse can be lifted before the sensor stops tracking movement.</source>
        <translation>Réglez la hauteur à laquelle la souris peut être soulevée avant que le capteur cesse de suivre les mouvements.</translation>
    </message>
    <message>
        <source>Angle snapping</source>
        <translation>Correction d’angle</translation>
    </message>
    <message>
        <source>Helps smooth out your mouse movements into straight lines.</source>
        <translation>Aide à lisser les mouvements de la souris en lignes droites.</translation>
    </message>
    <message>
        <source>Ripple control</source>
        <translation>Contrôle des ondulations</translation>
    </message>
    <message>
        <source>Smooths minor input fluctuations for more stable and precise cursor movement.</source>
        <translation>Atténue les petites fluctuations pour un mouvement du curseur plus stable et plus précis.</translation>
    </message>
    <message>
        <source>Motion sync</source>
        <translation>Synchronisation du mouvement</translation>
    </message>
    <message>
        <source>Enhances cursor alignment with mouse movements for smoother tracking.</source>
        <translation>Améliore l’alignement du curseur sur les mouvements de la souris pour un suivi plus fluide.</translation>
    </message>
    <message>
        <source>Buttons</source>
        <translation>Boutons</translation>
    </message>
    <message>
        <source>Click speed</source>
        <translation>Vitesse de clic</translation>
    </message>
    <message>
        <source>Set how fast clicks are registered. Choose from %1 speed levels for responsiveness.</source>
        <translation>Réglez la rapidité d’enregistrement des clics. Choisissez parmi %1 niveaux de vitesse.</translation>
    </message>
    <message>
        <source>Button response time</source>
        <translation>Temps de réponse des boutons</translation>
    </message>
    <message>
        <source>Set the delay for each click. If you click really fast, a longer delay can make sure that your clicks are properly registered in some applications.</source>
        <translation>Réglez le délai de chaque clic. Si vous cliquez très vite, un délai plus long garantit que vos clics sont bien pris en compte dans certaines applications.</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>Battery</source>
        <translation>Batterie</translation>
    </message>
    <message>
        <source>Soft Sleep</source>
        <translation>Veille légère</translation>
    </message>
    <message>
        <source>Saves power during short inactivity. Wakes with any movement or click.</source>
        <translation>Économise l’énergie lors de courtes inactivités. Se réveille au moindre mouvement ou clic.</translation>
    </message>
    <message>
        <source>Deep Sleep</source>
        <translation>Veille profonde</translation>
    </message>
    <message>
        <source>Maximizes battery saving. Wakes with a button press.</source>
        <translation>Maximise l’économie de batterie. Se réveille sur pression d’un bouton.</translation>
    </message>
    <message>
        <source>Power Saving Mode</source>
        <translation>Mode économie d’énergie</translation>
    </message>
    <message>
        <source>High polling rates use more energy and are disabled in power saving mode. The USB polling rate has been set to 1000 Hz.</source>
        <translation>Les taux d’interrogation élevés consomment plus d’énergie et sont désactivés en mode économie d’énergie. Le taux d’interrogation USB a été réglé sur 1000 Hz.</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmer</translation>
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
    <name>NotificationsListPanel</name>
    <message>
        <source>Notifications</source>
        <translation>Notifications</translation>
    </message>
    <message>
        <source>You do not have&lt;br/&gt;any notifications</source>
        <translation>Vous n'avez&lt;br/&gt;aucune notification</translation>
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
    <name>PollingRateSettingsView</name>
    <message>
        <source>USB Polling rate</source>
        <translation>Taux d’interrogation USB</translation>
    </message>
    <message>
        <source>A higher polling rate increases the precision of your mouse's tracking. With power saving mode active, higher polling rates are disabled to increase battery life.</source>
        <translation>Un taux d’interrogation plus élevé améliore la précision du suivi de votre souris. En mode économie d’énergie, les taux élevés sont désactivés pour prolonger l’autonomie de la batterie.</translation>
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
    <message>
        <source>A name cannot be empty.</source>
        <translation>Un nom ne peut pas être vide.</translation>
    </message>
</context>
<context>
    <name>ProductSettingsPanel</name>
    <message>
        <source>Product Settings</source>
        <translation>Paramètres du produit</translation>
    </message>
    <message>
        <source>Reset to factory settings</source>
        <translation>Rétablir les paramètres d’usine</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>Quick Start Guide</source>
        <translation>Guide de démarrage rapide</translation>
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
        <translation>Ouvrir le fichier / Démarrer l'application</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Ouvrir le dossier</translation>
    </message>
    <message>
        <source>Open URL</source>
        <translation>Ouvrir l'URL</translation>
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
        <translation>Changer d'onglet d'application</translation>
    </message>
    <message>
        <source>Close App</source>
        <translation>Fermer l'application</translation>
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
        <translation>Sélectionner l'effet</translation>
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
        <source>Profile "%1" was created successfully</source>
        <translation>Le profil « %1 » a été créé</translation>
    </message>
    <message>
        <source>Profile "%1" cannot be written to its file, so it will not be kept after Tavrin quits.</source>
        <translation>Le profil « %1 » ne peut pas être écrit dans son fichier : il ne sera donc pas conservé après la fermeture de Tavrin.</translation>
    </message>
    <message>
        <source>Profile "%1" cannot be written yet: the disk is full. It is written once there is room on the disk.</source>
        <translation>Le profil « %1 » ne peut pas encore être écrit : le disque est plein. Il le sera dès qu’il y aura de la place sur le disque.</translation>
    </message>
    <message>
        <source>Profile "%1" was duplicated successfully</source>
        <translation>Le profil « %1 » a été dupliqué</translation>
    </message>
    <message>
        <source>Profile settings were exported successfully</source>
        <translation>Les paramètres du profil ont été exportés</translation>
    </message>
    <message>
        <source>Unable to export profile settings</source>
        <translation>Impossible d'exporter les paramètres du profil</translation>
    </message>
    <message>
        <source>Profile settings were imported successfully</source>
        <translation>Les paramètres du profil ont été importés</translation>
    </message>
    <message>
        <source>Unable to import profile settings</source>
        <translation>Impossible d'importer les paramètres du profil</translation>
    </message>
    <message>
        <source>Unable to import profile settings: the profile is too large to be saved.</source>
        <translation>Impossible d'importer les paramètres du profil : le profil est trop volumineux pour être enregistré.</translation>
    </message>
    <message>
        <source>Unable to import profile settings: the file cannot be read.</source>
        <translation>Impossible d'importer les paramètres du profil : le fichier ne peut pas être lu.</translation>
    </message>
    <message>
        <source>Unable to import profile settings: the file is empty.</source>
        <translation>Impossible d'importer les paramètres du profil : le fichier est vide.</translation>
    </message>
    <message>
        <source>Unable to import profile settings: the file is a picture, not a profile.</source>
        <translation>Impossible d'importer les paramètres du profil : le fichier est une image, pas un profil.</translation>
    </message>
    <message>
        <source>Unable to import profile settings: the file is not an exported profile.</source>
        <translation>Impossible d'importer les paramètres du profil : le fichier n'est pas un profil exporté.</translation>
    </message>
    <message>
        <source>Unable to import profile settings: the archive holds no profile.</source>
        <translation>Impossible d'importer les paramètres du profil : l'archive ne contient aucun profil.</translation>
    </message>
    <message>
        <source>Unable to import profile settings: the archive holds too many files to be an exported profile.</source>
        <translation>Impossible d'importer les paramètres du profil : l'archive contient trop de fichiers pour être un profil exporté.</translation>
    </message>
    <message>
        <source>Unable to import profile settings: the file is not a profile of the web configurator.</source>
        <translation>Impossible d'importer les paramètres du profil : le fichier n'est pas un profil du configurateur web.</translation>
    </message>
    <message>
        <source>Unable to import profile settings: the file is damaged or cut off.</source>
        <translation>Impossible d'importer les paramètres du profil : le fichier est endommagé ou tronqué.</translation>
    </message>
    <message>
        <source>Unable to import profile settings: the file is too large to be a profile.</source>
        <translation>Impossible d'importer les paramètres du profil : le fichier est trop volumineux pour être un profil.</translation>
    </message>
    <message>
        <source>Unable to import profile settings: the profile's pictures cannot be stored.</source>
        <translation>Impossible d'importer les paramètres du profil : les images du profil ne peuvent pas être enregistrées.</translation>
    </message>
    <message>
        <source>Unable to import profile settings: the profiles folder cannot be written.</source>
        <translation>Impossible d'importer les paramètres du profil : le dossier des profils ne peut pas être écrit.</translation>
    </message>
    <message>
        <source>Unable to import profile settings: the disk is full.</source>
        <translation>Impossible d'importer les paramètres du profil : le disque est plein.</translation>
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
        <source>Profile "%1" was reset to default successfully</source>
        <translation>Le profil « %1 » a été réinitialisé</translation>
    </message>
    <message>
        <source>Unable to export profile settings: the file cannot be written there. Please choose a folder you can write to.</source>
        <translation>Impossible d'exporter les paramètres du profil : le fichier ne peut pas y être écrit. Veuillez choisir un dossier dans lequel vous pouvez écrire.</translation>
    </message>
    <message>
        <source>Unable to export profile settings: the file is read-only. Please choose another file.</source>
        <translation>Impossible d'exporter les paramètres du profil : le fichier est en lecture seule. Veuillez choisir un autre fichier.</translation>
    </message>
    <message>
        <source>Unable to export profile settings: the disk is full.</source>
        <translation>Impossible d'exporter les paramètres du profil : le disque est plein.</translation>
    </message>
    <message>
        <source>Unable to export profile settings: a picture of the profile cannot be read.</source>
        <translation>Impossible d'exporter les paramètres du profil : une image du profil ne peut pas être lue.</translation>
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
    <name>Ui::Banner::BannerModel</name>
    <message>
        <source>No browser could be started to open %1.</source>
        <translation>Aucun navigateur n’a pu être lancé pour ouvrir %1.</translation>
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
    <name>Ui::Dpi::DpiModel</name>
    <message>
        <source>Level %1</source>
        <translation>Niveau %1</translation>
    </message>
</context>
<context>
    <name>Ui::FwUpdate::FwUpdateAvailableNotification</name>
    <message>
        <source>Firmware Updates Available</source>
        <translation>Mises à jour du firmware disponibles</translation>
    </message>
    <message>
        <source>A crucial firmware update is necessary to be installed on your device. Please go to the device's settings page in order to install it.</source>
        <translation>Une mise à jour essentielle du firmware doit être installée sur votre appareil. Rendez-vous sur la page des paramètres de l'appareil pour l'installer.</translation>
    </message>
    <message>
        <source>The newest Firmware version is available for %1. Please Go to Settings in order to install it.</source>
        <translation>La dernière version du firmware est disponible pour %1. Rendez-vous dans les paramètres pour l'installer.</translation>
    </message>
</context>
<context>
    <name>Ui::FwUpdate::FwUpdateModel</name>
    <message>
        <source>A connected module is not responding. Please go to the product settings and update the firmware to fix the problem.</source>
        <translation>Un module connecté ne répond pas. Ouvrez les paramètres du produit et mettez à jour le firmware pour résoudre le problème.</translation>
    </message>
    <message>
        <source>Update check failed. Please try again.</source>
        <translation>Échec de la vérification des mises à jour. Veuillez réessayer.</translation>
    </message>
    <message>
        <source>Update check failed. Please verify your Internet connection and try again.</source>
        <translation>Échec de la vérification des mises à jour. Veuillez vérifier votre connexion Internet et réessayer.</translation>
    </message>
    <message>
        <source>You have the latest version. No updates available</source>
        <translation>Vous disposez de la dernière version. Aucune mise à jour disponible.</translation>
    </message>
    <message>
        <source>Update failed. Please try again.</source>
        <translation>Échec de la mise à jour. Veuillez réessayer.</translation>
    </message>
    <message>
        <source>Update failed. Please verify your Internet connection and try again.</source>
        <translation>Échec de la mise à jour. Veuillez vérifier votre connexion Internet et réessayer.</translation>
    </message>
    <message>
        <source>Update failed. Please restart the update.</source>
        <translation>Échec de la mise à jour. Veuillez redémarrer la mise à jour.</translation>
    </message>
    <message>
        <source>Firmware Downloading</source>
        <translation>Téléchargement du firmware</translation>
    </message>
    <message>
        <source>Update failed. Please check Internet Connection and restart the update.</source>
        <translation>Échec de la mise à jour. Veuillez vérifier votre connexion Internet et redémarrer la mise à jour.</translation>
    </message>
    <message>
        <source>Update failed. The firmware file offered is larger than a firmware can be, so nothing was installed.</source>
        <translation>Échec de la mise à jour. Le fichier de firmware proposé est plus grand qu’un firmware ne peut l’être : rien n’a été installé.</translation>
    </message>
    <message>
        <source>Update failed. Device was disconnected in process. Please replug your device and try again.</source>
        <translation>Échec de la mise à jour. L'appareil a été déconnecté pendant l'opération. Veuillez le rebrancher et réessayer.</translation>
    </message>
    <message>
        <source>Complete successfully</source>
        <translation>Terminé avec succès</translation>
    </message>
</context>
<context>
    <name>Ui::FwUpdate::FwVersionsModel</name>
    <message>
        <source>Keyboard</source>
        <translation>Clavier</translation>
    </message>
    <message>
        <source>Mouse</source>
        <translation>Souris</translation>
    </message>
    <message>
        <source>Dongle</source>
        <translation>Dongle</translation>
    </message>
    <message>
        <source>Media Dock</source>
        <translation>Module multimédia</translation>
    </message>
    <message>
        <source>Numpad</source>
        <translation>Pavé numérique</translation>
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
    <name>Ui::InactiveDeviceSessionModel</name>
    <message>
        <source>The device is currently used by another application. Please close it and replug the device to proceed.</source>
        <translation>L'appareil est actuellement utilisé par une autre application. Veuillez la fermer et rebrancher l'appareil pour continuer.</translation>
    </message>
    <message>
        <source>The device is currently used by another application. Please close it to proceed.</source>
        <translation>L'appareil est actuellement utilisé par une autre application. Veuillez la fermer pour continuer.</translation>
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
    <name>Ui::MediaDock::MediaDockSettingsModel</name>
    <message>
        <source>12H</source>
        <translation>12 h</translation>
    </message>
    <message>
        <source>24H</source>
        <translation>24 h</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>Clock</source>
        <translation>Horloge</translation>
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
        <translation>Affectation des touches</translation>
    </message>
    <message>
        <source>Media dock</source>
        <translation>Module multimédia</translation>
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
        <translation type="unfinished" />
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
    <name>Ui::ProductSettings::IProductSettingsModel</name>
    <message>
        <source>The device did not take the polling rate of %1 Hz and keeps its own.</source>
        <translation>L’appareil n’a pas accepté le taux d’interrogation de %1 Hz et garde le sien.</translation>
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
        <translation>Basse</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Moyenne</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Haute</translation>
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
    <name>Ui::Tray::TrayIcon</name>
    <message>
        <source>Update available</source>
        <translation>Mise à jour disponible</translation>
    </message>
    <message>
        <source>Click here to open the application and view details.</source>
        <translation>Cliquer ici pour ouvrir l'application et voir les détails.</translation>
    </message>
    <message>
        <source>You have the latest version</source>
        <translation>Vous disposez de la dernière version</translation>
    </message>
    <message>
        <source>No updates available</source>
        <translation>Pas de mise à jour disponible</translation>
    </message>
    <message>
        <source>Update check failed</source>
        <translation>Échec de la vérification des mises à jour</translation>
    </message>
    <message>
        <source>The update servers could not be reached. Please verify your Internet connection and try again.</source>
        <translation>Les serveurs de mise à jour sont injoignables. Veuillez vérifier votre connexion Internet et réessayer.</translation>
    </message>
    <message>
        <source>The software update server could not be reached, so Tavrin's own version was not checked. Please try again later.</source>
        <translation>Le serveur de mise à jour du logiciel est injoignable, la version de Tavrin n'a donc pas été vérifiée. Veuillez réessayer plus tard.</translation>
    </message>
    <message>
        <source>The firmware update server could not be reached, so the devices' firmware was not checked. Tavrin itself is up to date.</source>
        <translation>Le serveur de mise à jour du firmware est injoignable, le firmware des appareils n'a donc pas été vérifié. Tavrin est à jour.</translation>
    </message>
    <message>
        <source>View details</source>
        <translation>Voir les détails</translation>
    </message>
</context>
<context>
    <name>Ui::WinRegValidationModel</name>
    <message>
        <source>Key Binding Warning</source>
        <translation>Avertissement sur l'affectation des touches</translation>
    </message>
    <message>
        <source>Due to certain system registry settings, some key bindings may not work correctly. A system reboot is required to resolve the issue.</source>
        <translation>En raison de certains paramètres du registre système, certaines attributions de touches peuvent ne pas fonctionner correctement. Un redémarrage du système est nécessaire pour résoudre le problème.</translation>
    </message>
</context>
<context>
    <name>ColorSettingsControl</name>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Modifier</translation>
    </message>
</context>
<context>
    <name>CustomEffectsTab</name>
    <message>
        <source>Click + icon&lt;br/&gt;to create&lt;br/&gt;the first layer</source>
        <translation>Cliquez sur +&lt;br/&gt;pour créer&lt;br/&gt;le premier calque</translation>
    </message>
    <message>
        <source>The effect selection becomes available when at least 1 LED is selected.</source>
        <translation>La sélection de l’effet devient disponible dès qu’au moins 1 LED est sélectionnée.</translation>
    </message>
</context>
<context>
    <name>DirectionControl</name>
    <message>
        <source>Direction</source>
        <translation>Sens</translation>
    </message>
</context>
<context>
    <name>DynamicLightingsTab</name>
    <message>
        <source>Dynamic Lighting is active</source>
        <translation>Dynamic Lighting est actif</translation>
    </message>
    <message>
        <source>Go to Settings</source>
        <translation>Ouvrir les Paramètres</translation>
    </message>
    <message>
        <source>Microsoft Dynamic Lighting provides Windows users with a unified LED control system for all supported devices. It can control your device illumination and overrides your Norvane Tavrin lighting settings. When you turn Dynamic Lighting off, your Norvane Tavrin illumination settings are reactivated.</source>
        <translation>Microsoft Dynamic Lighting offre aux utilisateurs de Windows un système unifié de contrôle des LED pour tous les appareils pris en charge. Il peut piloter l’éclairage de votre appareil et remplace vos réglages d’éclairage de Norvane Tavrin. Lorsque vous désactivez Dynamic Lighting, vos réglages d’éclairage de Norvane Tavrin sont réactivés.</translation>
    </message>
    <message>
        <source>Dynamic Lighting can be adjusted in the Windows Settings, linked below</source>
        <translation>Dynamic Lighting se règle dans les Paramètres Windows, accessibles ci-dessous</translation>
    </message>
</context>
<context>
    <name>EffectSelector</name>
    <message>
        <source>Effects</source>
        <translation>Effets</translation>
    </message>
</context>
<context>
    <name>IlluminationPanel</name>
    <message>
        <source>General</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personnalisé</translation>
    </message>
    <message>
        <source>Dynamic lighting</source>
        <translation>Éclairage dynamique</translation>
    </message>
    <message>
        <source>Illumination</source>
        <translation>Éclairage</translation>
    </message>
    <message>
        <source>Illumination is&lt;br/&gt;turned off</source>
        <translation>L’éclairage est&lt;br/&gt;désactivé</translation>
    </message>
</context>
<context>
    <name>LightingEffectEditor</name>
    <message>
        <source>Brightness</source>
        <translation>Luminosité</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Vitesse</translation>
    </message>
</context>
<context>
    <name>LightingEffectHelpers</name>
    <message>
        <source>Static</source>
        <translation>Statique</translation>
    </message>
    <message>
        <source>Color wave</source>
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
    <message>
        <source>Up</source>
        <translation>Vers le haut</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Vers le bas</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Vers la gauche</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Vers la droite</translation>
    </message>
    <message>
        <source>Clockwise</source>
        <translation>Sens horaire</translation>
    </message>
    <message>
        <source>Counterclockwise</source>
        <translation>Sens antihoraire</translation>
    </message>
    <message>
        <source>Single color</source>
        <translation>Couleur unique</translation>
    </message>
    <message>
        <source>Dual color</source>
        <translation>Deux couleurs</translation>
    </message>
    <message>
        <source>Gradient</source>
        <translation>Dégradé</translation>
    </message>
</context>
<context>
    <name>LightingLayerDelegate</name>
    <message>
        <source>Select keys</source>
        <translation>Sélectionner des touches</translation>
    </message>
    <message>
        <source>Select effect</source>
        <translation>Sélectionner un effet</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Renommer</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Dupliquer</translation>
    </message>
</context>
<context>
    <name>LightingLayersView</name>
    <message>
        <source>Layers</source>
        <translation>Calques</translation>
    </message>
    <message>
        <source>You reached the maximum number of layers.</source>
        <translation>Vous avez atteint le nombre maximal de calques.</translation>
    </message>
</context>
<context>
    <name>AppSettings</name>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
</context>
<context>
    <name>ExportLogsConfirmation</name>
    <message>
        <source>Export logs</source>
        <translation>Exporter les logs</translation>
    </message>
    <message>
        <source>Do you want to add the profile data to the export?</source>
        <translation>Souhaitez-vous ajouter les données du profil à l'export ?</translation>
    </message>
    <message>
        <source>Please make sure your macros and uploaded images in created profiles do not contain any sensitive data (e.g., passwords).</source>
        <translation>Veuillez vous assurer que vos macros et images téléchargées dans les profils créés ne contiennent aucune donnée sensible (par exemple, des mots de passe).</translation>
    </message>
    <message>
        <source>Include profile data in export</source>
        <translation>Inclure les données du profil dans l'export</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exporter</translation>
    </message>
</context>
<context>
    <name>GeneralSettings</name>
    <message>
        <source>General</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>Automatically start Tavrin on system start up</source>
        <translation>Lancer automatiquement Tavrin au démarrage du système.</translation>
    </message>
    <message>
        <source>Reset Connection Popup</source>
        <translation>Réinitialiser la fenêtre contextuelle de connexion</translation>
    </message>
    <message>
        <source>Reset Popup to choose action when connecting a new device</source>
        <translation>Réinitialiser la fenêtre contextuelle pour choisir une action lors de la connexion d’un nouvel appareil</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Réinitialiser</translation>
    </message>
</context>
<context>
    <name>HelpLinks</name>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Logs</source>
        <translation>Logs</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>Tutorial</source>
        <translation>Tutoriel</translation>
    </message>
    <message>
        <source>Review</source>
        <translation>Revoir</translation>
    </message>
    <message>
        <source>Customer Support</source>
        <translation>Support client</translation>
    </message>
    <message>
        <source>FAQ</source>
        <translation>FAQ</translation>
    </message>
    <message>
        <source>ZIP archives %1</source>
        <translation>Archives ZIP %1</translation>
    </message>
    <message>
        <source>Export logs</source>
        <translation>Exporter les logs</translation>
    </message>
</context>
<context>
    <name>SocialMedia</name>
    <message>
        <source>Social</source>
        <translation>Réseaux sociaux</translation>
    </message>
    <message>
        <source>Check our Social Media for more information and join our communities</source>
        <translation>Consultez nos réseaux sociaux pour plus d'informations et rejoignez nos communautés.</translation>
    </message>
</context>
<context>
    <name>SoftwareVersion</name>
    <message>
        <source>Software Version</source>
        <translation>Version du logiciel</translation>
    </message>
    <message>
        <source>New v </source>
        <translation>Nouvelle version </translation>
    </message>
    <message>
        <source>Automatic Check for Updates</source>
        <translation>Vérification automatique des mises à jour</translation>
    </message>
    <message>
        <source>Software Updates Available</source>
        <translation>Mises à jour du logiciel disponibles</translation>
    </message>
    <message>
        <source>A newer Software version available. Would you like to download and install it now?</source>
        <translation>Une nouvelle version du logiciel est disponible. Voulez-vous la télécharger et l'installer maintenant ?</translation>
    </message>
    <message>
        <source>After downloading Tavrin App will be restarted and a new software will be installed.</source>
        <translation>Après le téléchargement, l'application Tavrin redémarrera et la nouvelle version du logiciel sera installée.</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Mise à jour</translation>
    </message>
    <message>
        <source>Checking...</source>
        <translation>Vérification en cours</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Vérifier les mises à jour</translation>
    </message>
</context>
<context>
    <name>SwUpdatePopup</name>
    <message>
        <source>Software Update</source>
        <translation>Mise à jour du logiciel</translation>
    </message>
    <message>
        <source>The software update can take up to 2 minutes. After downloading Tavrin App will be restarted and a new software will be installed.</source>
        <translation>La mise à jour du logiciel peut prendre jusqu'à 2 minutes. Après le téléchargement, l'application Tavrin redémarrera et la nouvelle version du logiciel sera installée.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Redémarrer</translation>
    </message>
    <message>
        <source>Restart now</source>
        <translation>Redémarrer maintenant</translation>
    </message>
</context>
<context>
    <name>TutorialPopup</name>
    <message>
        <source>Skip</source>
        <translation>Passer</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Retour</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Terminer</translation>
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
        <translation>Vos logs ont été exportés avec succès</translation>
    </message>
    <message>
        <source>Logs not exported: the target is not a file on this computer.</source>
        <translation>Logs non exportés : la cible n'est pas un fichier sur cet ordinateur.</translation>
    </message>
    <message>
        <source>Logs not exported: the file would lie in Tavrin's data folder. Please choose another folder.</source>
        <translation>Logs non exportés : le fichier se trouverait dans le dossier de données de Tavrin. Veuillez choisir un autre dossier.</translation>
    </message>
    <message>
        <source>Logs not exported: the file cannot be written there. Please choose a folder you can write to.</source>
        <translation>Logs non exportés : le fichier ne peut pas y être écrit. Veuillez choisir un dossier dans lequel vous pouvez écrire.</translation>
    </message>
    <message>
        <source>Logs not exported: the file is read-only. Please choose another file.</source>
        <translation>Logs non exportés : le fichier est en lecture seule. Veuillez choisir un autre fichier.</translation>
    </message>
    <message>
        <source>Logs not exported: the disk is full.</source>
        <translation>Logs non exportés : le disque est plein.</translation>
    </message>
    <message>
        <source>Logs not exported: a file to be exported cannot be read.</source>
        <translation>Logs non exportés : un fichier à exporter ne peut pas être lu.</translation>
    </message>
    <message>
        <source>Connection popup was reset successfully!</source>
        <translation>La fenêtre contextuelle de connexion a été réinitialisée avec succès !</translation>
    </message>
    <message>
        <source>The autostart entry %1 is not yours: your desktop may run another user&apos;s command from it when you log in. Tavrin leaves it alone; please look at it and remove it.</source>
        <translation>L&apos;entrée de démarrage automatique %1 ne vous appartient pas : votre bureau peut exécuter la commande d&apos;un autre utilisateur depuis celle-ci lors de votre connexion. Tavrin n&apos;y touche pas ; veuillez la vérifier et la supprimer.</translation>
    </message>
    <message>
        <source>Starting Tavrin on system start up cannot be switched: something other than an autostart entry lies at %1.</source>
        <translation>Le lancement de Tavrin au démarrage du système ne peut pas être modifié : autre chose qu&apos;une entrée de démarrage automatique se trouve à l&apos;emplacement %1.</translation>
    </message>
    <message>
        <source>Starting Tavrin on system start up cannot be switched: Tavrin cannot write its autostart entry %1.</source>
        <translation>Le lancement de Tavrin au démarrage du système ne peut pas être modifié : Tavrin ne peut pas écrire son entrée de démarrage automatique %1.</translation>
    </message>
    <message>
        <source>Logs not exported: Tavrin&apos;s data folder cannot be used.</source>
        <translation>Logs non exportés : le dossier de données de Tavrin ne peut pas être utilisé.</translation>
    </message>
</context>
<context>
    <name>Ui::SwUpdate::NewSwNotification</name>
    <message>
        <source>Software Updates Available</source>
        <translation>Mises à jour logicielles disponibles</translation>
    </message>
    <message>
        <source>The newest version of Application is available. Please Go to Settings in order to install it.</source>
        <translation>La dernière version de l'application est disponible. Veuillez vous rendre dans les Paramètres pour l'installer.</translation>
    </message>
</context>
<context>
    <name>Ui::SwUpdate::SuccessfulSwUpdateNotification</name>
    <message>
        <source>Update Successful</source>
        <translation>Mise à jour réussie</translation>
    </message>
    <message>
        <source>Latest Software version has been installed successfully!</source>
        <translation>La dernière version du logiciel a été installée avec succès !</translation>
    </message>
</context>
<context>
    <name>Ui::SwUpdate::SwUpdateModel</name>
    <message>
        <source>Software Downloading</source>
        <translation>Téléchargement du logiciel</translation>
    </message>
    <message>
        <source>Verification of Download</source>
        <translation>Vérification du téléchargement</translation>
    </message>
    <message>
        <source>Software Installation</source>
        <translation>Installation du logiciel</translation>
    </message>
    <message>
        <source>Update failed. Please check Internet Connection and restart the update.</source>
        <translation>Échec de la mise à jour. Veuillez vérifier votre connexion Internet et redémarrer la mise à jour.</translation>
    </message>
    <message>
        <source>Update failed. Please restart the update.</source>
        <translation>Échec de la mise à jour. Veuillez redémarrer la mise à jour.</translation>
    </message>
    <message>
        <source>Latest Software version has been installed successfully!</source>
        <translation>La dernière version du logiciel a été installée avec succès !</translation>
    </message>
    <message>
        <source>Update check failed. Please verify your Internet connection and try again.</source>
        <translation>Échec de la vérification des mises à jour. Veuillez vérifier votre connexion Internet et réessayer.</translation>
    </message>
    <message>
        <source>Update check failed. Please try again.</source>
        <translation>Échec de la vérification des mises à jour. Veuillez réessayer.</translation>
    </message>
    <message>
        <source>You have the latest version. No updates available</source>
        <translation>Vous disposez de la dernière version. Aucune mise à jour disponible.</translation>
    </message>
</context>
<context>
    <name>Ui::Tutorial::TutorialModel</name>
    <message>
        <source>Here, you can fully control and personalize the lighting effects of your keyboard.</source>
        <translation>Dans cette section, vous pouvez entièrement contrôler et personnaliser les effets d'éclairage de votre clavier.</translation>
    </message>
    <message>
        <source>The General tab allows you to apply pre-configured effects to your entire keyboard quickly and easily.</source>
        <translation>L'onglet Général vous permet d'appliquer rapidement et facilement des effets préconfigurés à l'ensemble de votre clavier.</translation>
    </message>
    <message>
        <source>Select from a variety of lighting effects and adjust the color, direction, speed and brightness to fine-tune the effects.</source>
        <translation>Choisissez parmi une variété d'effets lumineux et réglez la couleur, la direction, la vitesse et la luminosité pour les personnaliser à votre goût.</translation>
    </message>
    <message>
        <source>Select individual keys or groups of keys to apply unique lighting effects.</source>
        <translation>Sélectionnez des touches individuelles ou des groupes de touches pour appliquer des effets lumineux uniques.</translation>
    </message>
    <message>
        <source>Create Multiple Layers to stack different lighting styles and settings to achieve a multi-dimensional, vibrant look.</source>
        <translation>Créez plusieurs calques pour superposer différents styles et paramètres d'éclairage afin d'obtenir un aspect multidimensionnel et dynamique.</translation>
    </message>
    <message>
        <source>Adjust the color, direction, speed and brightness to fine-tune the effects.</source>
        <translation>réglez la couleur, la direction, la vitesse et la luminosité pour les personnaliser à votre goût.</translation>
    </message>
    <message>
        <source>If you use Windows 11, you can manage your Norvane keyboard with Dynamic Lighting, a built-in feature designed to unify LED control systems.</source>
        <translation>Si vous utilisez Windows 11, vous pouvez gérer votre clavier Norvane avec Dynamic Lighting - une fonction intégrée qui uniformise l'éclairage LED.</translation>
    </message>
    <message>
        <source>To adjust its settings, go to Windows Settings.</source>
        <translation>Pour modifier les paramètres, allez dans les Paramètres de Windows</translation>
    </message>
    <message>
        <source>Welcome to Norvane Tavrin!</source>
        <translation>Bienvenue sur l'interface Tavrin de Norvane</translation>
    </message>
    <message>
        <source>Thank you for choosing a Norvane product and for downloading the Tavrin Software.</source>
        <translation>Merci d'avoir choisi un produit Norvane et d'avoir téléchargé le logiciel Tavrin.</translation>
    </message>
    <message>
        <source>This short tutorial will guide you through the key features and settings of the app to help you get started quickly.</source>
        <translation>Ce court tutoriel vous guidera à travers les principales fonctionnalités et paramètres de l'application pour vous aider à le prendre en main rapidement.</translation>
    </message>
    <message>
        <source>You can skip the tutorial at any time.</source>
        <translation>Vous pouvez passer le tutoriel à tout moment</translation>
    </message>
    <message>
        <source>If needed, you can restart it later from the application settings.</source>
        <translation>Si nécessaire, vous pouvez le redémarrer plus tard depuis les paramètres de l'application.</translation>
    </message>
    <message>
        <source>Basic Navigation</source>
        <translation>Navigation simple</translation>
    </message>
    <message>
        <source>All your connected devices are displayed on the Home Screen.</source>
        <translation>Tous vos appareils connectés sont affichés sur l'écran d'accueil.</translation>
    </message>
    <message>
        <source>Hover over a device for quick access to its features. You can use the Side Navigation Menu as an alternative to view your devices and settings.</source>
        <translation>Passez la souris sur un des appareils qui s'affiche pour accéder rapidement à ses fonctionnalités. Vous pouvez utiliser le menu de navigation latéral comme alternative pour voir vos appareils et paramètres.</translation>
    </message>
    <message>
        <source>Software Settings</source>
        <translation>Paramètres du logiciel</translation>
    </message>
    <message>
        <source>Here you can change general app settings, check for software updates and access links to service resources and our socials, to stay connected!</source>
        <translation>Dans cette section, vous pouvez régler les paramètres généraux de l'application, vérifier les mise à jour logiciel et accéder facilement aux ressources de service ainsi qu'à nos réseaux sociaux pour rester connecté !</translation>
    </message>
    <message>
        <source>Profile Settings</source>
        <translation>Paramètres du profil</translation>
    </message>
    <message>
        <source>Here, you can view all the profiles you've set up.</source>
        <translation>Dans cette section, vous pouvez consulter tous les profils que vous avez configurés.</translation>
    </message>
    <message>
        <source>For example, if you want specific settings to load automatically when you start a certain game, you can configure them here.</source>
        <translation>Par exemple, si vous souhaitez que certains paramètres se chargent automatiquement au lancement d'un jeu spécifique, vous pouvez les configurer ici.</translation>
    </message>
    <message>
        <source>You can also enable and disable devices from profiles, except the default profile.</source>
        <translation>Vous pouvez également activer et désactiver des appareils dans les profils, à l'exception du profil par défaut.</translation>
    </message>
    <message>
        <source>Create Personalized Illumination</source>
        <translation>Créez un éclairage personnalisé</translation>
    </message>
    <message>
        <source>Discover your Kestrel</source>
        <translation>Découvrez votre Kestrel</translation>
    </message>
    <message>
        <source>Customize it your way by creating custom bindings, shortcuts, and macros for the keyboard, numpad and media dock.</source>
        <translation>Personnalisez les touches à votre guise en créant de nouvelles affectations, des raccourcis et des macros pour le clavier, le pavé numérique et le module multimédia.</translation>
    </message>
    <message>
        <source>Pick the appropriate tab to create and manage the type of customization you prefer.</source>
        <translation>Choisissez l'onglet approprié pour créer et gérer le type de personnalisation que vous préférez.</translation>
    </message>
    <message>
        <source>A portable numpad equipped with 8 customizable display keys, allowing you to assign specific functions, shortcuts, or upload an image to fit your needs.</source>
        <translation>Pavé numérique amovible équipé de 8 touches écran personnalisables, vous permettant d'assigner des fonctions spécifiques, des raccourcis ou de télécharger une image selon vos besoins.</translation>
    </message>
    <message>
        <source>A multifunctional media dock that adapts dynamically to display:</source>
        <translation>Le module multimédia multifonctionnel adapte l'affichage de manière flexible afin de pouvoir :</translation>
    </message>
    <message>
        <source>Track information during playback.</source>
        <translation>Suivre les informations pendant la lecture</translation>
    </message>
    <message>
        <source>Custom images or a clock when idle.</source>
        <translation>Afficher les informations de la piste pendant la lecture</translation>
    </message>
    <message>
        <source>The media dock also features 4 remappable buttons, enabling you to manage:</source>
        <translation>Le module multimédia dispose également de 4 boutons remappables, vous permettant de gérer :</translation>
    </message>
    <message>
        <source>Profiles for tailored setups.</source>
        <translation>Les profils pour des configurations personnalisées</translation>
    </message>
    <message>
        <source>Brightness and Illumination adjustments.</source>
        <translation>Les réglages de la luminosité et de l'éclairage</translation>
    </message>
    <message>
        <source>Additional media and control functions for enhanced productivity.</source>
        <translation>Les fonctions média et de contrôle supplémentaires</translation>
    </message>
    <message>
        <source>Discover your Merlin</source>
        <translation>Découvrez votre Merlin</translation>
    </message>
    <message>
        <source>Customize it your way by creating custom bindings, shortcuts, and macros. Pick the appropriate tab to create and manage the type of customization you prefer.</source>
        <translation>Personnalisez l'affectation des touches, les raccourcis et les macros. Choisissez l'onglet approprié pour créer et gérer le type de personnalisation que vous souhiatez.</translation>
    </message>
    <message>
        <source>A control wheel for precise sound adjustment, offering effortless volume control at your fingertips.</source>
        <translation>Molette pour un réglage précis du son, offrant un contrôle du volume sans effort, du bout des doigts.</translation>
    </message>
    <message>
        <source>5 dedicated macro keys, providing quick access to play, pause, mute and other media functions.</source>
        <translation>5 touches multimédia dédiées, permettant un accès rapide aux fonctions de lecture, pause, mise en sourdine et autres fonctions multimédia</translation>
    </message>
    <message>
        <source>Discover your Falcon Arc</source>
        <translation>Découvrez votre Falcon Arc</translation>
    </message>
    <message>
        <source>Customize it your way by creating custom bindings and macros.</source>
        <translation>Personnalisez les touches selon vos besoins en reprogrammant des fonctions et en créant des macros.</translation>
    </message>
    <message>
        <source>Configure the DPI levels on this screen and cycle through them using the button on the bottom of the mouse.</source>
        <translation>Configurez les niveaux de DPI sur cet écran et passez de l'un à l'autre en utilisant le bouton situé sous la souris</translation>
    </message>
    <message>
        <source>The settings page for the Falcon Arc mouse offers a wide range of features to fine-tune precision to your preference.</source>
        <translation>La page de configuration de la souris Falcon Arc offre une multitude de fonctions permettant d'affiner la précision exactement comme vous le souhaitez.</translation>
    </message>
    <message>
        <source>For example, you can adjust the polling rate up to 8,000 Hz and configure sleep modes for wireless use.</source>
        <translation>Par exemple, vous pouvez ajuster le polling rate jusqu'à 8 000 Hz et régler le mode veille pour une utilisation sans fil.</translation>
    </message>
    <message>
        <source>For more details on each setting, click the tooltip button next to it.</source>
        <translation>Pour plus de détails sur chaque paramètre, cliquez sur le bouton d'info-bulle à côté de celui-ci.</translation>
    </message>
</context>
<context>
    <name>DeviceSettingsScreen</name>
    <message>
        <source>You are in the Custom Illumination mode</source>
        <translation>Vous êtes dans le mode d’éclairage personnalisé</translation>
    </message>
    <message>
        <source>Selecting keys and LEDs on the image activates them for the current layer. All effects of that layer are applied to them.</source>
        <translation>Les touches et LED sélectionnées sur l’image sont activées pour la couche actuelle. Tous les effets de cette couche leur sont appliqués.</translation>
    </message>
    <message>
        <source>You can drag a box around the keys, or click on them one by one. To add and remove LEDs from your current selection, please use SHIFT or CTRL + click or drag.</source>
        <translation>Vous pouvez tracer un cadre autour des touches ou cliquer dessus une par une. Pour ajouter des LED à votre sélection ou en retirer, utilisez MAJ ou CTRL + clic ou glisser.</translation>
    </message>
</context>
<context>
    <name>KeyLayoutScreen</name>
    <message>
        <source>Remapped</source>
        <translation>Remappé</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Actif</translation>
    </message>
    <message>
        <source>You are on the FN Layer</source>
        <translation>Vous êtes sur la couche FN</translation>
    </message>
    <message>
        <source>Key presses on this layer only activate when the FN key is held at the same time. While holding the FN key, all designated FN keys light up and all other key LEDs are OFF.</source>
        <translation>Les touches de cette couche ne s'activent que lorsque la touche FN est maintenue enfoncée. En maintenant la touche FN enfoncée, toutes les touches FN désignées s'allument et les LED des autres touches sont éteintes.</translation>
    </message>
</context>
<context>
    <name>MouseKeyLayoutScreen</name>
    <message>
        <source>Remapped</source>
        <translation>Remappé</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Actif</translation>
    </message>
</context>
<context>
    <name>Ui::KeyLayout::KeyLayoutModel</name>
    <message>
        <source>You can not rebind this button without first assigning left click to another button</source>
        <translation>Vous ne pouvez pas réattribuer ce bouton sans d'abord assigner le clic gauche à un autre bouton.</translation>
    </message>
    <message>
        <source>Fn is a system key. To use Fn functions, go to the Fn Layer section</source>
        <translation>Fn est une touche système. Pour utiliser les fonctions Fn, accédez à la section « Calque Fn ».</translation>
    </message>
    <message>
        <source>Press and Hold FN+R for 5 seconds to reset the device to factory default</source>
        <translation>Appuyez et appuyez sur les touches FN+R pendant 5 secondes pour réinitialiser l'appareil aux paramètres d'usine.</translation>
    </message>
    <message>
        <source>Toggle Game Mode ON/OFF</source>
        <translation>Activer/Désactiver le mode Jeu</translation>
    </message>
</context>
<context>
    <name>ActiveProfilePanel</name>
    <message>
        <source>Default</source>
        <translation>Par défaut</translation>
    </message>
    <message>
        <source>Activate profile when application running</source>
        <translation>Activer le profil quand l’application est lancée</translation>
    </message>
    <message>
        <source>This desktop session does not tell which program is in front: the profile does not switch when the application runs.</source>
        <translation>Cette session de bureau n’indique pas quel programme est au premier plan : le profil ne change pas quand l’application est lancée.</translation>
    </message>
    <message>
        <source>Set as default profile</source>
        <translation>Définir comme profil par défaut</translation>
    </message>
    <message>
        <source>Default profile cannot be unchecked.</source>
        <translation>Le profil par défaut ne peut pas être décoché.</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>Appareils</translation>
    </message>
    <message>
        <source>No connected devices</source>
        <translation>Aucun appareil connecté</translation>
    </message>
    <message>
        <source>Reset to default settings</source>
        <translation>Restaurer les paramètres par défaut</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>Application could not be linked</source>
        <translation>Impossible de lier l’application</translation>
    </message>
    <message>
        <source>Selected application is already linked to "%1" profile.</source>
        <translation>L’application sélectionnée est déjà liée au profil « %1 ».</translation>
    </message>
    <message>
        <source>"%1" is neither a program nor a script. Please choose the program, or the script that starts it.</source>
        <translation>« %1 » n’est ni un programme ni un script. Veuillez choisir le programme, ou le script qui le lance.</translation>
    </message>
    <message>
        <source>"%1" cannot be read, so it cannot be linked.</source>
        <translation>« %1 » ne peut pas être lu et ne peut donc pas être lié.</translation>
    </message>
    <message>
        <source>Reset profile "%1" to default settings?</source>
        <translation>Restaurer les paramètres par défaut du profil « %1 » ?</translation>
    </message>
    <message>
        <source>You are about to reset "%1" settings to default. All custom configurations such as Illumination, Key Binding, Media dock and Numpad will be erased for this profile. This action cannot be undone.</source>
        <translation>Vous allez restaurer les paramètres par défaut de « %1 ». Toutes les configurations personnalisées, comme l’éclairage, l’affectation des touches, le module multimédia et le pavé numérique, seront effacées pour ce profil. Cette action est irréversible.</translation>
    </message>
</context>
<context>
    <name>ActiveProfileSelector</name>
    <message>
        <source>This device is not included into current edited profile. Open Profile Settings to configure.</source>
        <translation>Cet appareil n’est pas inclus dans le profil en cours de modification. Ouvrez les paramètres du profil pour le configurer.</translation>
    </message>
    <message>
        <source>This is the profile you are currently editing. Profile settings can be found in the left menu.</source>
        <translation>Voici le profil que vous modifiez. Les paramètres des profils se trouvent dans le menu de gauche.</translation>
    </message>
</context>
<context>
    <name>FileSelector</name>
    <message>
        <source>Applications (*)</source>
        <translation>Applications (*)</translation>
    </message>
    <message>
        <source>Click to select file</source>
        <translation>Cliquez pour sélectionner un fichier</translation>
    </message>
    <message>
        <source>Select Application</source>
        <translation>Sélectionner une application</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Sélectionner</translation>
    </message>
</context>
<context>
    <name>ProfileConflictResolvingPopup</name>
    <message>
        <source>New Device is detected: %1</source>
        <translation>Nouvel appareil détecté : %1</translation>
    </message>
    <message>
        <source>In order to connect this device, please select the required option:</source>
        <translation>Pour connecter cet appareil, veuillez sélectionner une option :</translation>
    </message>
    <message>
        <source>Use device settings and update current Tavrin profile</source>
        <translation>Utiliser les paramètres de l’appareil et mettre à jour le profil Tavrin actuel</translation>
    </message>
    <message>
        <source>Keep using your current Tavrin profile and create a backup of your current device settings in a new profile</source>
        <translation>Continuer avec le profil Tavrin actuel et sauvegarder les paramètres actuels de l’appareil dans un nouveau profil</translation>
    </message>
    <message>
        <source>Synchronize your current Tavrin settings with the device</source>
        <translation>Synchroniser les paramètres Tavrin actuels avec l’appareil</translation>
    </message>
    <message>
        <source>Remember my choice</source>
        <translation>Mémoriser mon choix</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Appliquer</translation>
    </message>
</context>
<context>
    <name>ProfileDelegate</name>
    <message>
        <source>Make default</source>
        <translation>Définir par défaut</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Renommer</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Dupliquer</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exporter</translation>
    </message>
</context>
<context>
    <name>ProfileDeviceDelegate</name>
    <message>
        <source>Device cannot be excluded from default profile.</source>
        <translation>L’appareil ne peut pas être exclu du profil par défaut.</translation>
    </message>
    <message>
        <source>A firmware update is required to continue using the device</source>
        <translation>Une mise à jour du firmware est nécessaire pour continuer à utiliser l’appareil</translation>
    </message>
</context>
<context>
    <name>ProfilesListPanel</name>
    <message>
        <source>Profiles</source>
        <translation>Profils</translation>
    </message>
    <message>
        <source>Your profiles</source>
        <translation>Vos profils</translation>
    </message>
    <message>
        <source>Import Profile</source>
        <translation>Importer un profil</translation>
    </message>
    <message>
        <source>Check the imported profile</source>
        <translation>Vérifiez le profil importé</translation>
    </message>
    <message>
        <source>The imported profile "%1" would do the following when its keys are used:</source>
        <translation>Le profil importé « %1 » effectuerait les actions suivantes quand ses touches sont utilisées :</translation>
    </message>
</context>
<context>
    <name>ProfilesListView</name>
    <message>
        <source>Remove profile "%1"?</source>
        <translation>Supprimer le profil « %1 » ?</translation>
    </message>
    <message>
        <source>Are you sure you want to remove "%1"? This action cannot be undone.</source>
        <translation>Voulez-vous vraiment supprimer « %1 » ? Cette action est irréversible.</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Export Profile</source>
        <translation>Exporter un profil</translation>
    </message>
</context>
<context>
    <name>Ui::Profiles::ProfilesListModel</name>
    <message>
        <source>%1 Profiles (*.%2 *.%3)</source>
        <translation>Profils %1 (*.%2 *.%3)</translation>
    </message>
    <message>
        <source>%1 Profiles (*.%2)</source>
        <translation>Profils %1 (*.%2)</translation>
    </message>
    <message>
        <source>%1 on %2 (%3, %4)</source>
        <extracomment>What a key binding does, on which key, of which model and key-binding tab.</extracomment>
        <translation>%1 sur %2 (%3, %4)</translation>
    </message>
</context>
<context>
    <name>FileDialog</name>
    <message>
        <source>Nothing to show in this folder</source>
        <translation>Rien à afficher dans ce dossier</translation>
    </message>
    <message>
        <source>This folder cannot be read</source>
        <translation>Ce dossier ne peut pas être lu</translation>
    </message>
    <message>
        <source>Folder name or path</source>
        <translation>Nom ou chemin du dossier</translation>
    </message>
    <message>
        <source>File name or path</source>
        <translation>Nom ou chemin du fichier</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Sélectionner</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>The folder "%1" does not exist.</source>
        <translation>Le dossier « %1 » n'existe pas.</translation>
    </message>
    <message>
        <source>"%1" is a file. Please choose a folder.</source>
        <translation>« %1 » est un fichier. Veuillez choisir un dossier.</translation>
    </message>
    <message>
        <source>The file "%1" does not exist.</source>
        <translation>Le fichier « %1 » n'existe pas.</translation>
    </message>
    <message>
        <source>"%1" is a folder. Please enter a file name.</source>
        <translation>« %1 » est un dossier. Veuillez saisir un nom de fichier.</translation>
    </message>
    <message>
        <source>The folder "%1" cannot be read.</source>
        <translation>Le dossier « %1 » ne peut pas être lu.</translation>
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
        <translation>Affectation des touches</translation>
    </message>
    <message>
        <source>Key binding is&lt;br/&gt;turned off</source>
        <translation>L’affectation des touches&lt;br/&gt;est désactivée</translation>
    </message>
</context>
<context>
    <name>KeyBindingTab</name>
    <message>
        <source>Key</source>
        <translation>Touche</translation>
    </message>
    <message>
        <source>Key image</source>
        <translation>Image de la touche</translation>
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
        <translation>Sélectionner une touche</translation>
    </message>
    <message>
        <source>You can select a key to create a new binding</source>
        <translation>Vous pouvez sélectionner une touche pour créer une nouvelle affectation</translation>
    </message>
</context>
<context>
    <name>KeysComboBox</name>
    <message>
        <source>Select a key</source>
        <translation>Sélectionner une touche</translation>
    </message>
</context>
<context>
    <name>MacroFunctionView</name>
    <message>
        <source>Select Macro</source>
        <translation>Sélectionner une macro</translation>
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
        <translation>Sélectionner un fichier</translation>
    </message>
    <message>
        <source>Select folder</source>
        <translation>Sélectionner un dossier</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>Click to select file</source>
        <translation>Cliquez pour sélectionner un fichier</translation>
    </message>
    <message>
        <source>Click to select folder</source>
        <translation>Cliquez pour sélectionner un dossier</translation>
    </message>
    <message>
        <source>Enter URL</source>
        <translation>Saisissez l'URL</translation>
    </message>
    <message>
        <source>The path is too long. Please reduce its length and try again.</source>
        <translation>Le chemin est trop long. Veuillez le raccourcir et réessayer.</translation>
    </message>
    <message>
        <source>The link format is invalid. Please enter a valid URL and try again.</source>
        <translation>Le format du lien n'est pas valide. Veuillez saisir une URL valide et réessayer.</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Sélectionner</translation>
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
        <translation>Sélectionner le profil</translation>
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
        <translation>Vous pouvez sélectionner un ou plusieurs modificateurs pour créer une nouvelle affectation</translation>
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
<context>
    <name>NumpadAssetsPanel</name>
    <message>
        <source>Apply</source>
        <translation>Appliquer</translation>
    </message>
</context>
<context>
    <name>NumpadAssetsPopup</name>
    <message>
        <source>Image settings</source>
        <translation>Paramètres de l'image</translation>
    </message>
    <message>
        <source>Minimum image size for the device screen is %1. To avoid artifacts, we recommend using higher resolution images.</source>
        <translation>La taille minimale d'une image pour l'écran de l'appareil est de %1. Pour éviter les artefacts, nous recommandons des images de plus haute résolution.</translation>
    </message>
</context>
<context>
    <name>Ui::Numpad::NumpadModel</name>
    <message>
        <source>Custom</source>
        <translation>Personnalisée</translation>
    </message>
    <message>
        <source>Solid</source>
        <translation>Colorée</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Noire</translation>
    </message>
</context>
<context>
    <name>Ui::Macros::MacroRecordingModel</name>
    <message>
        <source>You reach the limit. Maximum events recorded.</source>
        <translation>Vous avez atteint la limite. Le nombre maximal d'événements a été enregistré.</translation>
    </message>
    <message>
        <source>The recording is stopped and saved due to the recording time limit.</source>
        <translation>L’enregistrement a été arrêté et sauvegardé en raison de la durée maximale d’enregistrement.</translation>
    </message>
    <message>
        <source>Some of the keys you pressed cannot be recorded and are not in the macro. Left out: %1.</source>
        <translation>Certaines des touches appuyées ne peuvent pas être enregistrées et ne figurent pas dans la macro. Omises : %1.</translation>
    </message>
    <message>
        <source>Some of the keys you pressed and the mouse wheel cannot be recorded and are not in the macro. Keys left out: %1, wheel steps: %2.</source>
        <translation>Certaines des touches appuyées et la molette de la souris ne peuvent pas être enregistrées et ne figurent pas dans la macro. Touches omises : %1, crans de molette : %2.</translation>
    </message>
    <message>
        <source>The mouse wheel cannot be recorded: its steps are not in the macro. Left out: %1.</source>
        <translation>La molette de la souris ne peut pas être enregistrée : ses crans ne figurent pas dans la macro. Omis : %1.</translation>
    </message>
</context>
<context>
    <name>MacroDelegate</name>
    <message>
        <source>Assigned</source>
        <translation>Attribuée</translation>
    </message>
    <message>
        <source>Not Assigned</source>
        <translation>Non attribuée</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Renommer</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Dupliquer</translation>
    </message>
</context>
<context>
    <name>MacroEventDelegate</name>
    <message>
        <source>Release event is missing.</source>
        <translation>L'événement de relâchement est manquant.</translation>
    </message>
    <message>
        <source>Press event is missing.</source>
        <translation>L'événement d'appui est manquant.</translation>
    </message>
    <message>
        <source>ms delay</source>
        <translation>ms de délai</translation>
    </message>
</context>
<context>
    <name>MacroEventsListPanel</name>
    <message>
        <source>Recording…</source>
        <translation>Enregistrement…</translation>
    </message>
    <message>
        <source>Macro events will appear here after you start recording</source>
        <translation>Les événements de la macro apparaîtront ici dès que vous lancerez l'enregistrement</translation>
    </message>
</context>
<context>
    <name>MacroRecordingPanel</name>
    <message>
        <source>Record devices</source>
        <translation>Périphériques enregistrés</translation>
    </message>
    <message>
        <source>Repeat</source>
        <translation>Répéter</translation>
    </message>
    <message>
        <source>Recording Delay</source>
        <translation>Délai d'enregistrement</translation>
    </message>
    <message>
        <source>The time between each input signal in ms during the recording.</source>
        <translation>Le temps entre chaque signal d'entrée pendant l'enregistrement, en ms.</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personnalisé</translation>
    </message>
    <message>
        <source>Custom delay</source>
        <translation>Délai personnalisé</translation>
    </message>
    <message>
        <source>Show press/release</source>
        <translation>Afficher appui/relâchement</translation>
    </message>
    <message>
        <source>You reach the limit. Maximum events recorded.</source>
        <translation>Vous avez atteint la limite. Le nombre maximal d'événements a été enregistré.</translation>
    </message>
    <message>
        <source>This desktop session lets no program see another&apos;s keys and clicks: only what you type and click in this window is recorded.</source>
        <translation>Cette session de bureau ne laisse aucun programme voir les touches et les clics d’un autre : seul ce que vous tapez et cliquez dans cette fenêtre est enregistré.</translation>
    </message>
    <message>
        <source>Playback mode</source>
        <translation>Mode de lecture</translation>
    </message>
    <message>
        <source>Assigned to</source>
        <translation>Attribuée à</translation>
    </message>
    <message>
        <source>Resolve</source>
        <translation>Résoudre</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmer</translation>
    </message>
    <message>
        <source>Go to Remap</source>
        <translation>Aller au remappage</translation>
    </message>
    <message>
        <source>Resolve non-complete Events?</source>
        <translation>Résoudre les événements incomplets ?</translation>
    </message>
    <message>
        <source>All non-complete Macro Events will be deleted.</source>
        <translation>Tous les événements incomplets de la macro seront supprimés.</translation>
    </message>
    <message>
        <source>Macro contains invalid events.</source>
        <translation>La macro contient des événements non valides.</translation>
    </message>
    <message>
        <source>Assigned macro is empty.</source>
        <translation>La macro attribuée est vide.</translation>
    </message>
    <message>
        <source>Not Assigned</source>
        <translation>Non attribuée</translation>
    </message>
    <message>
        <source>Options of how your macro can be executed</source>
        <translation>Les façons dont votre macro peut être exécutée</translation>
    </message>
    <message>
        <source>"Once" will execute your recorded macro once.</source>
        <translation>« Une fois » exécute une fois votre macro enregistrée.</translation>
    </message>
    <message>
        <source>Once</source>
        <translation>Une fois</translation>
    </message>
    <message>
        <source>"Hold" will repeatedly execute your macro for as long as the assigned button is pressed.</source>
        <translation>« Maintenir » exécute votre macro de façon répétée tant que la touche attribuée est enfoncée.</translation>
    </message>
    <message>
        <source>Hold</source>
        <translation>Maintenir</translation>
    </message>
    <message>
        <source>"Repeat" will continue to execute your macro from the moment the assigned button is pressed until it is pressed again.</source>
        <translation>« Répéter » exécute votre macro en continu à partir du moment où la touche attribuée est enfoncée, jusqu'à ce qu'elle soit enfoncée à nouveau.</translation>
    </message>
    <message>
        <source>Here you will see if your Macro is assigned or not. To assign a Macro to the keyboard, click on "%1" button or go to the Remap tab.</source>
        <translation>Vous voyez ici si votre macro est attribuée ou non. Pour attribuer une macro au clavier, cliquez sur le bouton « %1 » ou allez dans l'onglet Remapper.</translation>
    </message>
    <message>
        <source>Record delay</source>
        <translation>Enregistrer le délai</translation>
    </message>
    <message>
        <source>No delay</source>
        <translation>Aucun délai</translation>
    </message>
</context>
<context>
    <name>MacrosTab</name>
    <message>
        <source>Macros</source>
        <translation>Macros</translation>
    </message>
    <message>
        <source>You reached the maximum number of macros.</source>
        <translation>Vous avez atteint le nombre maximal de macros.</translation>
    </message>
    <message>
        <source>Click + icon&lt;br/&gt;to create&lt;br/&gt;the first macro</source>
        <translation>Cliquez sur +&lt;br/&gt;pour créer&lt;br/&gt;la première macro</translation>
    </message>
    <message>
        <source>Remove All Macros?</source>
        <translation>Supprimer toutes les macros ?</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Are you sure you want to remove all Macros? All macro settings will be erased and can not be restored.</source>
        <translation>Voulez-vous vraiment supprimer toutes les macros ? Tous les réglages des macros seront effacés et ne pourront pas être restaurés.</translation>
    </message>
</context>
<context>
    <name>RecordButton</name>
    <message>
        <source>Stop Recording</source>
        <translation>Arrêter l'enregistrement</translation>
    </message>
    <message>
        <source>Continue Recording</source>
        <translation>Reprendre l'enregistrement</translation>
    </message>
    <message>
        <source>Start Recording</source>
        <translation>Démarrer l'enregistrement</translation>
    </message>
</context>
</TS>
