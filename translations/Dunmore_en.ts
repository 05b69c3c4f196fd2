<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_US">
<context>
    <name>AppSettings</name>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ApplicationMenu</name>
    <message>
        <source>Home</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AssetsGridView</name>
    <message>
        <source>Select Image</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AssetsStorage::ImageAssetsStorage</name>
    <message>
        <source>Images</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BasicNotificationDelegate</name>
    <message>
        <source>View patch notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go to Settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ColorPickerPopup</name>
    <message>
        <source>Color settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ComboBox</name>
    <message>
        <source>Empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConfirmationDialog</name>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DeviceDelegate</name>
    <message>
        <source>The device is currently used by another application. Please close it to proceed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A firmware update is required to continue using the device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Something went wrong while detecting the device. Please replug it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Something went wrong while detecting the device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To ensure the best experience with your device, a quick firmware update is required. This will unlock all features and optimize performance. It only takes a moment - let’s get you set up!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please connect both the mouse and dongle to proceed with update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your device was not detected correctly. Try unplugging and reconnecting it to ensure a proper connection. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If the issue persists, reset the device to its default settings. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If the problem remains, &lt;a href=&quot;%1&quot;&gt;contact support&lt;/a&gt; for further assistance.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The wireless receiver is connected but the device is currently off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset to Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update the firmware</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DeviceFactoryResetDialog</name>
    <message>
        <source>Reset device &quot;%1&quot; to factory settings?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are about to reset &quot;%1&quot; device to factory settings.&lt;br/&gt;Device will reconnect after reset operation.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ExportLogsConfirmation</name>
    <message>
        <source>Export logs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to add the profile data to the export?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please make sure your macros and uploaded images in created profiles do not contain any sensitive data (e.g., passwords).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Include profile data in export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FwUpdateUi::FwSuccessfulUpdateNotification</name>
    <message>
        <source>Firmware update version %1 for %2 installed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FwUpdateUtils::FwUpdateProcessesManager</name>
    <message>
        <source>Preparation for Installation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firmware Installation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device Restart</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GeneralSettings</name>
    <message>
        <source>General</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatically start Tavrin on system start up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset Connection Popup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset Popup to choose action when connecting a new device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HelpLinks</name>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Logs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tutorial</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Review</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Customer Support</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FAQ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZIP archives %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HomeScreen</name>
    <message>
        <source>No devices detected.&lt;br/&gt;Please connect your device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Learn more how to connect</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImageCropEditor</name>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InactiveDeviceSessionPopup</name>
    <message>
        <source>Active Session Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Active session detected. Please terminate it to proceed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continue</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InfoDialog</name>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Tavrin</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindowContent</name>
    <message>
        <source>Reboot</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NameUtils</name>
    <message>
        <source>copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>imported</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NotificationsListPanel</name>
    <message>
        <source>Notifications</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You do not have&lt;br/&gt;any notifications</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PatchNotesPopup</name>
    <message>
        <source>Patch notes for %1 version %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Patch notes for version %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PatchNotesView</name>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install now</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PresetDelegate</name>
    <message>
        <source>Rename</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PresetsViewBase</name>
    <message>
        <source>Presets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is your presets. Right click on the color to see options.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click here to add the selected custom color to your presets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You reached the maximum number of colors.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Profiles::CustomLightingSubproperty</name>
    <message>
        <source>Static</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color Wave</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tornado</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Breathing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reactive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Matrix</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Profiles::KeyBindings::NamesProvider</name>
    <message>
        <source>Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Standard Key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Media</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mouse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open File / Start Application</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Windows Shortcut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backlight</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Macro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Increase Volume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decrease Volume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mic Mute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next Track</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prev Track</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play/Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Launch Volume Mixer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Audio Output Device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left Button</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right Button</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Middle Button</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forward</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backward</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scroll Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scroll Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scroll Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scroll Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Explorer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Task Manager</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lock PC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shut Down PC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sleep PC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hibernate PC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snipping Tool</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notepad</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Airplane Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Xbox Game Bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tabbing App</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close App</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browser</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prev Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next Effect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prev Effect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Increase Brightness</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decrease Brightness</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Effect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Static</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color Wave</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tornado</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Breathing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reactive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Matrix</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Profiles::MacrosSubproperty</name>
    <message>
        <source>Macro</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Profiles::ProfileResolvingController</name>
    <message>
        <source>Imported</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Profiles::ProfilesManager</name>
    <message>
        <source>Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profile &quot;%1&quot; was created successfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profile &quot;%1&quot; was duplicated successfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profile settings were exported successfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to export profile settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profile settings were imported successfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to import profile settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profile was removed successfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profile was renamed successfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profile &quot;%1&quot; was reset to default successfully</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SearchComboBox</name>
    <message>
        <source>Select</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SearchComboBoxPopup</name>
    <message>
        <source>No results found</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SearchTextField</name>
    <message>
        <source>Search...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SocialMedia</name>
    <message>
        <source>Social</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check our Social Media for more information and join our communities</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SoftwareVersion</name>
    <message>
        <source>Software Version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New v </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic Check for Updates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Software Updates Available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A newer Software version available. Would you like to download and install it now?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>After downloading Tavrin App will be restarted and a new software will be installed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checking...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SwUpdatePopup</name>
    <message>
        <source>Software Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The software update can take up to 2 minutes. After downloading Tavrin App will be restarted and a new software will be installed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restart now</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TrayMenu</name>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TutorialPopup</name>
    <message>
        <source>Skip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finish</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection popup was reset successfully!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Ui::DevicesListModel</name>
    <message>
        <source>%1 battery running low. Please plug the cable to recharge.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Ui::FwUpdate::FwUpdateAvailableNotification</name>
    <message>
        <source>Firmware Updates Available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A crucial firmware update is necessary to be installed on your device. Please go to the device&apos;s settings page in order to install it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The newest Firmware version is available for %1. Please Go to Settings in order to install it.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Ui::GradientPresetsListModel</name>
    <message>
        <source>Gradient %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Ui::InactiveDeviceSessionModel</name>
    <message>
        <source>The device is currently used by another application. Please close it and replug the device to proceed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The device is currently used by another application. Please close it to proceed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Ui::NamesProvider</name>
    <message>
        <source>Illumination</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Key binding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Media dock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DPI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Product settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keyboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mouse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Case</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PSU</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pump</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Air cooler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dongle</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Ui::PatchNotesModel</name>
    <message>
        <source>New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fixed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Improved</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Ui::SingleColorPresetsListModel</name>
    <message>
        <source>Orange</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Green</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turquoise</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Purple</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pink</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Red</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Ui::SwUpdate::NewSwNotification</name>
    <message>
        <source>Software Updates Available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The newest version of Application is available. Please Go to Settings in order to install it.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Ui::SwUpdate::SuccessfulSwUpdateNotification</name>
    <message>
        <source>Update Successful</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Latest Software version has been installed successfully!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Ui::SwUpdate::SwUpdateModel</name>
    <message>
        <source>Software Downloading</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verification of Download</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Software Installation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update failed. Please check Internet Connection and restart the update.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update failed. Please restart the update.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Latest Software version has been installed successfully!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update check failed. Please verify your Internet connection and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have the latest version. No updates available</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Ui::Tray::TrayIcon</name>
    <message>
        <source>Update available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click here to open the application and view details.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have the latest version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No updates available</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Ui::Tutorial::TutorialModel</name>
    <message>
        <source>Here, you can fully control and personalize the lighting effects of your keyboard.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The General tab allows you to apply pre-configured effects to your entire keyboard quickly and easily.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select from a variety of lighting effects and adjust the color, direction, speed and brightness to fine-tune the effects.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select individual keys or groups of keys to apply unique lighting effects.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create Multiple Layers to stack different lighting styles and settings to achieve a multi-dimensional, vibrant look.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adjust the color, direction, speed and brightness to fine-tune the effects.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If you use Windows 11, you can manage your Norvane keyboard with Dynamic Lighting, a built-in feature designed to unify LED control systems.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To adjust its settings, go to Windows Settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Welcome to Norvane Tavrin!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thank you for choosing a Norvane product and for downloading the Tavrin Software.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This short tutorial will guide you through the key features and settings of the app to help you get started quickly.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can skip the tutorial at any time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If needed, you can restart it later from the application settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Basic Navigation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All your connected devices are displayed on the Home Screen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hover over a device for quick access to its features. You can use the Side Navigation Menu as an alternative to view your devices and settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Software Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Here you can change general app settings, check for software updates and access links to service resources and our socials, to stay connected!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profile Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Here, you can view all the profiles you&apos;ve set up.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For example, if you want specific settings to load automatically when you start a certain game, you can configure them here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can also enable and disable devices from profiles, except the default profile.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create Personalized Illumination</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discover your Kestrel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Customize it your way by creating custom bindings, shortcuts, and macros for the keyboard, numpad and media dock.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pick the appropriate tab to create and manage the type of customization you prefer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A portable numpad equipped with 8 customizable display keys, allowing you to assign specific functions, shortcuts, or upload an image to fit your needs.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A multifunctional media dock that adapts dynamically to display:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Track information during playback.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom images or a clock when idle.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The media dock also features 4 remappable buttons, enabling you to manage:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profiles for tailored setups.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brightness and Illumination adjustments.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Additional media and control functions for enhanced productivity.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discover your Merlin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Customize it your way by creating custom bindings, shortcuts, and macros. Pick the appropriate tab to create and manage the type of customization you prefer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A control wheel for precise sound adjustment, offering effortless volume control at your fingertips.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5 dedicated macro keys, providing quick access to play, pause, mute and other media functions.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discover your Falcon Arc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Customize it your way by creating custom bindings and macros.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure the DPI levels on this screen and cycle through them using the button on the bottom of the mouse.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings page for the Falcon Arc mouse offers a wide range of features to fine-tune precision to your preference.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For example, you can adjust the polling rate up to 8,000 Hz and configure sleep modes for wireless use.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For more details on each setting, click the tooltip button next to it.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Ui::WinRegValidationModel</name>
    <message>
        <source>Key Binding Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Due to certain system registry settings, some key bindings may not work correctly. A system reboot is required to resolve the issue.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
