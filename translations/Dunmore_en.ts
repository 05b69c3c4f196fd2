<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_US">
<context>
    <name>App::CompositionRoot</name>
    <message>
        <source>The settings file cannot be written, so changed settings will not be kept after Tavrin quits.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The disk is full, so changed settings cannot be written yet. They are written once there is room on the disk.</source>
        <translation>The disk is full, so changed settings cannot be written yet. They are written once there is room on the disk.</translation>
    </message>
    <message>
        <source>The profile files cannot be written, so changed profile settings will not be kept after Tavrin quits.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The disk is full, so changed profile settings cannot be written yet. They are written once there is room on the disk.</source>
        <translation>The disk is full, so changed profile settings cannot be written yet. They are written once there is room on the disk.</translation>
    </message>
    <message>
        <source>The settings file can be written again: the changed settings are kept.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The profile files can be written again: the changed profile settings are kept.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>A device did not take the lighting sent to it, so its lights may differ from what Tavrin shows.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The devices take their lighting again: their lights are as Tavrin shows them.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Tavrin cannot write its log files in %1, so this run keeps no log to export.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The settings file %1 was not yours, so Tavrin set it aside and started with the default settings.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The settings file %1 is not yours, and Tavrin cannot set it aside, so it started with the default settings.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The settings file cannot be written while another user&apos;s file at %1 cannot be set aside. Move or remove it, and the changed settings are kept.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The settings file cannot be written while %1 is in the way of its lock. Move or remove it, and the changed settings are kept.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Installing the firmware of %1</source>
        <translation>Installing the firmware of %1</translation>
    </message>
</context>
<context>
    <name>App::FailedInstallationReport</name>
    <message>
        <source>Firmware update failed</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The firmware update of %1 failed, and Tavrin ended as asked. Connect the device, start Tavrin and update it again.</source>
        <translation>The firmware update of %1 failed, and Tavrin ended as asked. Connect the device, start Tavrin and update it again.</translation>
    </message>
    <message>
        <source>The firmware update of %1 failed when Tavrin ran last. Update it again from its product settings.</source>
        <translation>The firmware update of %1 failed when Tavrin ran last. Update it again from its product settings.</translation>
    </message>
</context>
<context>
    <name>ApplicationMenu</name>
    <message>
        <source>Home</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Notifications</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Profiles</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>AssetsGridView</name>
    <message>
        <source>Select Image</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>AssetsStorage::IAssetsStorage</name>
    <message>
        <source>"%1" cannot be read as a picture.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>"%1" could not be stored with your pictures.</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>AssetsStorage::ImageAssetsStorage</name>
    <message>
        <source>Images</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>"%1" is too large: %2 × %3 pixels, at most %4 megapixels.</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>BannerArtwork</name>
    <message>
        <source>Norvane Community</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Tips · Profiles · Firmware news</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>BasicNotificationDelegate</name>
    <message>
        <source>View patch notes</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Go to Settings</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>ColorPickerPopup</name>
    <message>
        <source>Color settings</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>ComboBox</name>
    <message>
        <source>Empty</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Select</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>ConfirmationDialog</name>
    <message>
        <source>OK</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DelegateNameEditor</name>
    <message>
        <source>A name cannot be empty.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Names have at most %1 characters; emoji and some accented letters count as more than one.</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DeviceDelegate</name>
    <message>
        <source>The device is currently used by another application. Please close it to proceed.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>A firmware update is required to continue using the device.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Something went wrong while detecting the device. Please replug it.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Something went wrong while detecting the device.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>To ensure the best experience with your device, a quick firmware update is required. This will unlock all features and optimize performance. It only takes a moment - let’s get you set up!</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Please connect both the mouse and dongle to proceed with update</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Your device was not detected correctly. Try unplugging and reconnecting it to ensure a proper connection. </source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>If the issue persists, reset the device to its default settings. </source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>If the problem remains, &lt;a href="%1"&gt;contact support&lt;/a&gt; for further assistance.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The wireless receiver is connected but the device is currently off</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Reset to Default</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Update the firmware</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DeviceFactoryResetDialog</name>
    <message>
        <source>Reset device "%1" to factory settings?</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>You are about to reset "%1" device to factory settings.&lt;br/&gt;Device will reconnect after reset operation.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DeviceKey</name>
    <message>
        <source>Left Button</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Right Button</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Middle Button</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Mouse Forward</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Mouse Back</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Scroll Wheel Up</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Scroll Wheel Down</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>DPI Button</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Scroll Left</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Scroll Right</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Wheel press</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Wheel rotate left</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Wheel rotate right</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Wheel ring</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Dock Left</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Dock Right</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Left Button (MB1)</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Right Button (MB2)</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Middle Button (MB3)</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Forward (MB5)</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Backward (MB4)</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Scroll Left Button</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Scroll Right Button</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Wheel rotate ccw</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Wheel rotate cw</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Media Dock Left Button</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Media Dock Right Button</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Menu Key</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Key 1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Image Key 1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Key 2</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Image Key 2</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Key 3</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Image Key 3</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Key 4</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Image Key 4</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Key 5</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Image Key 5</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Key 6</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Image Key 6</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Key 7</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Image Key 7</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Key 8</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Image Key 8</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DpiLevelItem</name>
    <message>
        <source>The active DPI level cannot be disabled.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Active</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DpiPanel</name>
    <message>
        <source>DPI</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>DPI Levels</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Adjusting DPI levels allows you to control the sensitivity of your mouse.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Reset DPI to default</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>FwUpdateConfirmationDialog</name>
    <message>
        <source>Firmware Updates Available</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>A new firmware version is available. Updating the firmware is important to ensure optimal performance, improved features, and compatibility with the latest updates. It can take up to 2 minutes. Would you like to update it now?</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Update</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>FwUpdatePopup</name>
    <message>
        <source>Firmware Update</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>A crucial firmware update is currently being installed on your device. It can take up to 2 minutes. Please do not close the application or disconnect the device until the update is fully complete.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The firmware update is complete. Your device is ready to use.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The firmware update was not completed.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Finish</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Tavrin ends once the installation has ended.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The logout was put off until the installation has ended. Log out again then.</source>
        <translation>The logout was put off until the installation has ended. Log out again then.</translation>
    </message>
</context>
<context>
    <name>FwUpdateUi::FwSuccessfulUpdateNotification</name>
    <message>
        <source>Firmware update version %1 for %2 installed</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>FwUpdateUtils::FwUpdateProcessesManager</name>
    <message>
        <source>Preparation for Installation</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Firmware Installation</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Device Restart</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>FwVersionView</name>
    <message>
        <source>v %1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>New v %1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Checking...</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Update</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Updating...</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Check for Updates</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>To continue, turn on your device, connect it via USB cable</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Firmware Version</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Multi-module device</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>HomeScreen</name>
    <message>
        <source>No devices detected.&lt;br/&gt;Please connect your device.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Learn more how to connect</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>ImageCropEditor</name>
    <message>
        <source>Cancel</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>InactiveDeviceSessionPopup</name>
    <message>
        <source>Active Session Warning</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Active session detected. Please terminate it to proceed.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Continue</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>InfoDialog</name>
    <message>
        <source>OK</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>IntNumberInput</name>
    <message>
        <source>%1 is out of range: from %2 to %3.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>%1 is not a number.</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>KeyboardLayoutSelectorRow</name>
    <message>
        <source>Layout</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>You can change the keyboard layout.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Keyboard layout change</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Confirm</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>You are about to change the keyboard layout to %1. This will reset the device to factory settings.</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>KeyboardProductSettings</name>
    <message>
        <source>Game mode</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Press %1 to turn on/off Game Mode. Game Mode disables the key combinations below to avoid accidental minimizing in the heat of battle.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>ON</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>OFF</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Disable SHIFT + TAB</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Disable ALT + F4</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Disable Windows Key</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Disable ALT + TAB</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Tavrin</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>MainWindowContent</name>
    <message>
        <source>Reboot</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>MediaDockAssetsPanel</name>
    <message>
        <source>Apply</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>MediaDockAssetsPopup</name>
    <message>
        <source>Image settings</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Minimum image size for the device screen is %1. To avoid artifacts, we recommend using higher resolution images.</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>MediaDockImageSelector</name>
    <message>
        <source>Please wait, the image is loading on the device</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>MediaDockLayoutView</name>
    <message>
        <source>This button can be remapped only at the Key Binding tab. Double-click to go to the Key Binding tab.&lt;br/&gt;You need to activate the “CUSTOM” mode on the display to use these rebinds be active.</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>MediaDockSettings</name>
    <message>
        <source>Menu color</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Change</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Idle graphic</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>This image will appear on the display when it is not used for a while.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Show idle image after</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>sec</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Turn off screen after</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Reset screen settings</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Affects Screen Settings configuration only.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>View</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The standard idle image is the Norvane logo. Click on the image to select a different graphic, or upload your own.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Clock type</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Select displayed clock format.</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>MediaDockSettingsPanel</name>
    <message>
        <source>Media Dock</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>MouseProductSettings</name>
    <message>
        <source>Power saving mode</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Enables balanced performance settings to maximize your wireless usage by limiting polling rate, tracking speed and acceleration.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Sensor</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Sensitivity</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>You can adjust your mouse cursor sensitivity. Choose from %1 sensitivity levels.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Lift-off distance</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Adjust how high the mouse can be lifted before the sensor stops tracking movement.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Angle snapping</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Helps smooth out your mouse movements into straight lines.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Ripple control</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Smooths minor input fluctuations for more stable and precise cursor movement.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Motion sync</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Enhances cursor alignment with mouse movements for smoother tracking.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Buttons</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Click speed</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Set how fast clicks are registered. Choose from %1 speed levels for responsiveness.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Button response time</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Set the delay for each click. If you click really fast, a longer delay can make sure that your clicks are properly registered in some applications.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>ms</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Battery</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Soft Sleep</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Saves power during short inactivity. Wakes with any movement or click.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Deep Sleep</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Maximizes battery saving. Wakes with a button press.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Power Saving Mode</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>High polling rates use more energy and are disabled in power saving mode. The USB polling rate has been set to 1000 Hz.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Confirm</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>NameUtils</name>
    <message>
        <source>copy</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>imported</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>NotificationsListPanel</name>
    <message>
        <source>Notifications</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>You do not have&lt;br/&gt;any notifications</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>PatchNotesPopup</name>
    <message>
        <source>Patch notes for %1 version %2</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Patch notes for version %1</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>PatchNotesView</name>
    <message>
        <source>Cancel</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Install now</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>PollingRateSettingsView</name>
    <message>
        <source>USB Polling rate</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>A higher polling rate increases the precision of your mouse's tracking. With power saving mode active, higher polling rates are disabled to increase battery life.</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>PresetDelegate</name>
    <message>
        <source>Rename</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>PresetsViewBase</name>
    <message>
        <source>Presets</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>This is your presets. Right click on the color to see options.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Click here to add the selected custom color to your presets</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>You reached the maximum number of colors.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>A name cannot be empty.</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>ProductSettingsPanel</name>
    <message>
        <source>Product Settings</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Reset to factory settings</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Quick Start Guide</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>Profiles::CustomLightingSubproperty</name>
    <message>
        <source>Static</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Color Wave</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Tornado</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Breathing</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Reactive</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Matrix</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>Profiles::KeyBindings::NamesProvider</name>
    <message>
        <source>Default</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Standard Key</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Media</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Mouse</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Open File / Start Application</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Open Folder</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Open URL</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Windows Shortcut</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Profile</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Backlight</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Macro</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Disable</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Increase Volume</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Decrease Volume</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Mute</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Mic Mute</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Next Track</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Prev Track</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Play/Pause</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Launch Volume Mixer</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Select Audio Output Device</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Left Button</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Right Button</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Middle Button</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Forward</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Backward</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Scroll Up</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Scroll Down</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Scroll Left</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Scroll Right</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>File Explorer</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Calculator</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Task Manager</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Lock PC</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Shut Down PC</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Sleep PC</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Hibernate PC</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Snipping Tool</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Notepad</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Paint</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Airplane Mode</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Xbox Game Bar</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>System Settings</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Refresh</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Tabbing App</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Close App</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Paste</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cut</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Browser</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Mail</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Select Profile</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Next Profile</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Prev Profile</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Next Effect</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Prev Effect</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Increase Brightness</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Decrease Brightness</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Select Effect</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Static</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Color Wave</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Tornado</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Breathing</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Reactive</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Matrix</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>Profiles::MacrosSubproperty</name>
    <message>
        <source>Macro</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>Profiles::ProfileResolvingController</name>
    <message>
        <source>Imported</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>Profiles::ProfilesManager</name>
    <message>
        <source>Profile</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Profile "%1" was created successfully</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Profile "%1" cannot be written to its file, so it will not be kept after Tavrin quits.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Profile "%1" cannot be written yet: the disk is full. It is written once there is room on the disk.</source>
        <translation>Profile "%1" cannot be written yet: the disk is full. It is written once there is room on the disk.</translation>
    </message>
    <message>
        <source>Profile "%1" was duplicated successfully</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Profile settings were exported successfully</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Unable to export profile settings</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Profile settings were imported successfully</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Unable to import profile settings</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Unable to import profile settings: the profile is too large to be saved.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Unable to import profile settings: the file cannot be read.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Unable to import profile settings: the file is empty.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Unable to import profile settings: the file is a picture, not a profile.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Unable to import profile settings: the file is not an exported profile.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Unable to import profile settings: the archive holds no profile.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Unable to import profile settings: the archive holds too many files to be an exported profile.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Unable to import profile settings: the file is not a profile of the web configurator.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Unable to import profile settings: the file is damaged or cut off.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Unable to import profile settings: the file is too large to be a profile.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Unable to import profile settings: the profile's pictures cannot be stored.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Unable to import profile settings: the profiles folder cannot be written.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Unable to import profile settings: the disk is full.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Profile was removed successfully</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Profile was renamed successfully</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Profile "%1" was reset to default successfully</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Unable to export profile settings: the file cannot be written there. Please choose a folder you can write to.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Unable to export profile settings: the file is read-only. Please choose another file.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Unable to export profile settings: the disk is full.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Unable to export profile settings: a picture of the profile cannot be read.</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>SearchComboBox</name>
    <message>
        <source>Select</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>SearchComboBoxPopup</name>
    <message>
        <source>No results found</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>SearchTextField</name>
    <message>
        <source>Search...</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>TrayMenu</name>
    <message>
        <source>Open</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Check for Updates</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Quit</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>Ui::Banner::BannerModel</name>
    <message>
        <source>No browser could be started to open %1.</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>Ui::DevicesListModel</name>
    <message>
        <source>%1 battery running low. Please plug the cable to recharge.</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>Ui::Dpi::DpiModel</name>
    <message>
        <source>Level %1</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>Ui::FwUpdate::FwUpdateAvailableNotification</name>
    <message>
        <source>Firmware Updates Available</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>A crucial firmware update is necessary to be installed on your device. Please go to the device's settings page in order to install it.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The newest Firmware version is available for %1. Please Go to Settings in order to install it.</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>Ui::FwUpdate::FwUpdateModel</name>
    <message>
        <source>A connected module is not responding. Please go to the product settings and update the firmware to fix the problem.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Update check failed. Please try again.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Update check failed. Please verify your Internet connection and try again.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>You have the latest version. No updates available</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Update failed. Please try again.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Update failed. Please verify your Internet connection and try again.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Update failed. Please restart the update.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Firmware Downloading</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Update failed. Please check Internet Connection and restart the update.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Update failed. The firmware file offered is larger than a firmware can be, so nothing was installed.</source>
        <translation>Update failed. The firmware file offered is larger than a firmware can be, so nothing was installed.</translation>
    </message>
    <message>
        <source>Update failed. Device was disconnected in process. Please replug your device and try again.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Complete successfully</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>Ui::FwUpdate::FwVersionsModel</name>
    <message>
        <source>Keyboard</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Mouse</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Dongle</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Media Dock</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Numpad</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>Ui::GradientPresetsListModel</name>
    <message>
        <source>Gradient %1</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>Ui::InactiveDeviceSessionModel</name>
    <message>
        <source>The device is currently used by another application. Please close it and replug the device to proceed.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The device is currently used by another application. Please close it to proceed.</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>Ui::KeyBinding::KeyBindingModel</name>
    <message>
        <source>Remap</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Fn Layer</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Macros</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>Ui::KeyBinding::MouseButtonParamsListModel</name>
    <message>
        <source>Single Click</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Double Click</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>While Pressed</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Auto-fire</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Press the button once to perform a single press-and-release action</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Press the button once to simulate a double-click action</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Hold the button to keep it pressed and release it to stop the action</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Click and hold button for auto-fire (configure clicks per second %1-%2/sec)</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>Ui::KeyBinding::SpecialSymbolsList</name>
    <message>
        <source>A with grave</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>A with acute</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>A with circumflex</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>A with tilde</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>A with diaeresis</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>A with ring above</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>AE</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>C with cedilla</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>E with grave</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>E with acute</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>E with circumflex</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>E with diaeresis</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>I with grave</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>I with acute</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>I with circumflex</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>I with diaeresis</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Eth</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>N with tilde</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>O with grave</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>O with acute</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>O with circumflex</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>O with tilde</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>O with diaeresis</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Multiplication sign</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>O with stroke</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>U with grave</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>U with acute</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>U with circumflex</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>U with diaeresis</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Y with acute</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Thorn</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Division sign</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Exclamation mark</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Quotation mark</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Hashtag</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Dollar sign</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Percent sign</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Ampersand</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Apostrophe</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Left parenthesis</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Right parenthesis</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Asterisk</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Plus sign</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Comma</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Hyphen-minus</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Full stop (period)</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Slash</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Colon</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Semicolon</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Less-than sign</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Equals sign</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Greater-than sign</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Question mark</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>At sign</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Left square bracket</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Backslash</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Right square bracket</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Caret</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Underscore</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Grave accent</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Left curly brace</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Right curly brace</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Tilde</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Euro sign</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Single low-9 quotation mark</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Latin small letter f with hook</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Double low-9 quotation mark</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Horizontal ellipsis</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Dagger</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Double dagger</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Modifier letter circumflex accent</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Per mille sign</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Latin capital letter S with caron</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Single left-pointing angle quotation mark</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Latin capital ligature OE</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Latin capital letter Z with caron</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Left single quotation mark</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Right single quotation mark</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Left double quotation mark</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Right double quotation mark</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Bullet</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>En dash</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Em dash</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Small tilde</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Trade mark sign</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Latin small letter s with caron</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Single right-pointing angle quotation mark</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Latin small ligature oe</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Latin small letter z with caron</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Latin capital letter Y with diaeresis</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Inverted exclamation mark</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cent sign</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Pound sign</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Currency sign</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Yen sign</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Broken bar</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Section sign</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Diaeresis</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Copyright sign</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Feminine ordinal indicator</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Left-pointing double angle quotation mark</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Not sign</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Registered sign</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Macron</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Degree sign</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Plus-minus sign</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Superscript two</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Superscript three</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Acute accent</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Micro sign</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Pilcrow sign</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Middle dot</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cedilla</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Superscript one</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Masculine ordinal indicator</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Right-pointing double angle quotation mark</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Vulgar fraction one quarter</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Vulgar fraction one half</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Vulgar fraction three quarters</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Inverted question mark</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Latin small letter sharp s</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>Ui::Macros::MacroListModel</name>
    <message>
        <source>Macro contains invalid events.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Assigned macro is empty.</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>Ui::MediaDock::MediaDockSettingsModel</name>
    <message>
        <source>12H</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>24H</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Image</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Clock</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>Ui::NamesProvider</name>
    <message>
        <source>Illumination</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Key binding</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Media dock</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>DPI</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Product settings</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Keyboard</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Mouse</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Case</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>PSU</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Pump</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Air cooler</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Fan</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Dongle</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>Ui::PatchNotesModel</name>
    <message>
        <source>New</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Fixed</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Improved</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>Ui::ProductSettings::IProductSettingsModel</name>
    <message>
        <source>The device did not take the polling rate of %1 Hz and keeps its own.</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>Ui::ProductSettings::KeyboardProductSettingsModel</name>
    <message>
        <source>Hz</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>Ui::ProductSettings::MouseProductSettingsModel</name>
    <message>
        <source>min</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Low</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Medium</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>High</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Hz</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>Ui::SingleColorPresetsListModel</name>
    <message>
        <source>Orange</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Yellow</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Green</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Turquoise</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Blue</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Purple</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Pink</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Red</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>Ui::Tray::TrayIcon</name>
    <message>
        <source>Update available</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Click here to open the application and view details.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>You have the latest version</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>No updates available</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Update check failed</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The update servers could not be reached. Please verify your Internet connection and try again.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The software update server could not be reached, so Tavrin's own version was not checked. Please try again later.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The firmware update server could not be reached, so the devices' firmware was not checked. Tavrin itself is up to date.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>View details</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>Ui::WinRegValidationModel</name>
    <message>
        <source>Key Binding Warning</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Due to certain system registry settings, some key bindings may not work correctly. A system reboot is required to resolve the issue.</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>ColorSettingsControl</name>
    <message>
        <source>Settings</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Color</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Change</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>CustomEffectsTab</name>
    <message>
        <source>Click + icon&lt;br/&gt;to create&lt;br/&gt;the first layer</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The effect selection becomes available when at least 1 LED is selected.</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DirectionControl</name>
    <message>
        <source>Direction</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DynamicLightingsTab</name>
    <message>
        <source>Dynamic Lighting is active</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Go to Settings</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Microsoft Dynamic Lighting provides Windows users with a unified LED control system for all supported devices. It can control your device illumination and overrides your Norvane Tavrin lighting settings. When you turn Dynamic Lighting off, your Norvane Tavrin illumination settings are reactivated.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Dynamic Lighting can be adjusted in the Windows Settings, linked below</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>EffectSelector</name>
    <message>
        <source>Effects</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>IlluminationPanel</name>
    <message>
        <source>General</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Custom</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Dynamic lighting</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Illumination</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Illumination is&lt;br/&gt;turned off</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>LightingEffectEditor</name>
    <message>
        <source>Brightness</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Speed</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>LightingEffectHelpers</name>
    <message>
        <source>Static</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Color wave</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Tornado</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Breathing</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Reactive</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Matrix</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Up</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Down</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Left</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Right</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Clockwise</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Counterclockwise</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Single color</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Dual color</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Gradient</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>LightingLayerDelegate</name>
    <message>
        <source>Select keys</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Select effect</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Rename</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Duplicate</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>LightingLayersView</name>
    <message>
        <source>Layers</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>You reached the maximum number of layers.</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>AppSettings</name>
    <message>
        <source>Settings</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>ExportLogsConfirmation</name>
    <message>
        <source>Export logs</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Do you want to add the profile data to the export?</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Please make sure your macros and uploaded images in created profiles do not contain any sensitive data (e.g., passwords).</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Include profile data in export</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>GeneralSettings</name>
    <message>
        <source>General</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Language</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Automatically start Tavrin on system start up</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Reset Connection Popup</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Reset Popup to choose action when connecting a new device</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>HelpLinks</name>
    <message>
        <source>Help</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Logs</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Tutorial</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Review</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Customer Support</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>FAQ</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>ZIP archives %1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Export logs</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>SocialMedia</name>
    <message>
        <source>Social</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Check our Social Media for more information and join our communities</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>SoftwareVersion</name>
    <message>
        <source>Software Version</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>New v </source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Automatic Check for Updates</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Software Updates Available</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>A newer Software version available. Would you like to download and install it now?</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>After downloading Tavrin App will be restarted and a new software will be installed.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Update</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Checking...</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Check for Updates</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>SwUpdatePopup</name>
    <message>
        <source>Software Update</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The software update can take up to 2 minutes. After downloading Tavrin App will be restarted and a new software will be installed.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Restart</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Restart now</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>TutorialPopup</name>
    <message>
        <source>Skip</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Back</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Next</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Finish</source>
        <translation type="unfinished" />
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
        <translation type="unfinished" />
    </message>
    <message>
        <source>Logs not exported: the target is not a file on this computer.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Logs not exported: the file would lie in Tavrin's data folder. Please choose another folder.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Logs not exported: the file cannot be written there. Please choose a folder you can write to.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Logs not exported: the file is read-only. Please choose another file.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Logs not exported: the disk is full.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Logs not exported: a file to be exported cannot be read.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Connection popup was reset successfully!</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The autostart entry %1 is not yours: your desktop may run another user&apos;s command from it when you log in. Tavrin leaves it alone; please look at it and remove it.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Starting Tavrin on system start up cannot be switched: something other than an autostart entry lies at %1.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Starting Tavrin on system start up cannot be switched: Tavrin cannot write its autostart entry %1.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Logs not exported: Tavrin&apos;s data folder cannot be used.</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>Ui::SwUpdate::NewSwNotification</name>
    <message>
        <source>Software Updates Available</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The newest version of Application is available. Please Go to Settings in order to install it.</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>Ui::SwUpdate::SuccessfulSwUpdateNotification</name>
    <message>
        <source>Update Successful</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Latest Software version has been installed successfully!</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>Ui::SwUpdate::SwUpdateModel</name>
    <message>
        <source>Software Downloading</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Verification of Download</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Software Installation</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Update failed. Please check Internet Connection and restart the update.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Update failed. Please restart the update.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Latest Software version has been installed successfully!</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Update check failed. Please verify your Internet connection and try again.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Update check failed. Please try again.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>You have the latest version. No updates available</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>Ui::Tutorial::TutorialModel</name>
    <message>
        <source>Here, you can fully control and personalize the lighting effects of your keyboard.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The General tab allows you to apply pre-configured effects to your entire keyboard quickly and easily.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Select from a variety of lighting effects and adjust the color, direction, speed and brightness to fine-tune the effects.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Select individual keys or groups of keys to apply unique lighting effects.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Create Multiple Layers to stack different lighting styles and settings to achieve a multi-dimensional, vibrant look.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Adjust the color, direction, speed and brightness to fine-tune the effects.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>If you use Windows 11, you can manage your Norvane keyboard with Dynamic Lighting, a built-in feature designed to unify LED control systems.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>To adjust its settings, go to Windows Settings.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Welcome to Norvane Tavrin!</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Thank you for choosing a Norvane product and for downloading the Tavrin Software.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>This short tutorial will guide you through the key features and settings of the app to help you get started quickly.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>You can skip the tutorial at any time.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>If needed, you can restart it later from the application settings.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Basic Navigation</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>All your connected devices are displayed on the Home Screen.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Hover over a device for quick access to its features. You can use the Side Navigation Menu as an alternative to view your devices and settings.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Software Settings</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Here you can change general app settings, check for software updates and access links to service resources and our socials, to stay connected!</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Profile Settings</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Here, you can view all the profiles you've set up.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>For example, if you want specific settings to load automatically when you start a certain game, you can configure them here.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>You can also enable and disable devices from profiles, except the default profile.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Create Personalized Illumination</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Discover your Kestrel</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Customize it your way by creating custom bindings, shortcuts, and macros for the keyboard, numpad and media dock.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Pick the appropriate tab to create and manage the type of customization you prefer.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>A portable numpad equipped with 8 customizable display keys, allowing you to assign specific functions, shortcuts, or upload an image to fit your needs.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>A multifunctional media dock that adapts dynamically to display:</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Track information during playback.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Custom images or a clock when idle.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The media dock also features 4 remappable buttons, enabling you to manage:</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Profiles for tailored setups.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Brightness and Illumination adjustments.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Additional media and control functions for enhanced productivity.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Discover your Merlin</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Customize it your way by creating custom bindings, shortcuts, and macros. Pick the appropriate tab to create and manage the type of customization you prefer.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>A control wheel for precise sound adjustment, offering effortless volume control at your fingertips.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>5 dedicated macro keys, providing quick access to play, pause, mute and other media functions.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Discover your Falcon Arc</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Customize it your way by creating custom bindings and macros.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Configure the DPI levels on this screen and cycle through them using the button on the bottom of the mouse.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The settings page for the Falcon Arc mouse offers a wide range of features to fine-tune precision to your preference.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>For example, you can adjust the polling rate up to 8,000 Hz and configure sleep modes for wireless use.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>For more details on each setting, click the tooltip button next to it.</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DeviceSettingsScreen</name>
    <message>
        <source>You are in the Custom Illumination mode</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Selecting keys and LEDs on the image activates them for the current layer. All effects of that layer are applied to them.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>You can drag a box around the keys, or click on them one by one. To add and remove LEDs from your current selection, please use SHIFT or CTRL + click or drag.</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>KeyLayoutScreen</name>
    <message>
        <source>Remapped</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Active</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>You are on the FN Layer</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Key presses on this layer only activate when the FN key is held at the same time. While holding the FN key, all designated FN keys light up and all other key LEDs are OFF.</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>MouseKeyLayoutScreen</name>
    <message>
        <source>Remapped</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Active</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>Ui::KeyLayout::KeyLayoutModel</name>
    <message>
        <source>You can not rebind this button without first assigning left click to another button</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Fn is a system key. To use Fn functions, go to the Fn Layer section</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Press and Hold FN+R for 5 seconds to reset the device to factory default</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Toggle Game Mode ON/OFF</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>ActiveProfilePanel</name>
    <message>
        <source>Default</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Activate profile when application running</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>This desktop session does not tell which program is in front: the profile does not switch when the application runs.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Set as default profile</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Default profile cannot be unchecked.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Devices</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>No connected devices</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Reset to default settings</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Application could not be linked</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Selected application is already linked to "%1" profile.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>"%1" is neither a program nor a script. Please choose the program, or the script that starts it.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>"%1" cannot be read, so it cannot be linked.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Reset profile "%1" to default settings?</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>You are about to reset "%1" settings to default. All custom configurations such as Illumination, Key Binding, Media dock and Numpad will be erased for this profile. This action cannot be undone.</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>ActiveProfileSelector</name>
    <message>
        <source>This device is not included into current edited profile. Open Profile Settings to configure.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>This is the profile you are currently editing. Profile settings can be found in the left menu.</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>FileSelector</name>
    <message>
        <source>Applications (*)</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Click to select file</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Select Application</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Select</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>ProfileConflictResolvingPopup</name>
    <message>
        <source>New Device is detected: %1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>In order to connect this device, please select the required option:</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Use device settings and update current Tavrin profile</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Keep using your current Tavrin profile and create a backup of your current device settings in a new profile</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Synchronize your current Tavrin settings with the device</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Remember my choice</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Apply</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>ProfileDelegate</name>
    <message>
        <source>Make default</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Rename</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Duplicate</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>ProfileDeviceDelegate</name>
    <message>
        <source>Device cannot be excluded from default profile.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>A firmware update is required to continue using the device</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>ProfilesListPanel</name>
    <message>
        <source>Profiles</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Your profiles</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Import Profile</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Check the imported profile</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The imported profile "%1" would do the following when its keys are used:</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>ProfilesListView</name>
    <message>
        <source>Remove profile "%1"?</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Are you sure you want to remove "%1"? This action cannot be undone.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Export Profile</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>Ui::Profiles::ProfilesListModel</name>
    <message>
        <source>%1 Profiles (*.%2 *.%3)</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>%1 Profiles (*.%2)</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>%1 on %2 (%3, %4)</source>
        <extracomment>What a key binding does, on which key, of which model and key-binding tab.</extracomment>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>FileDialog</name>
    <message>
        <source>Nothing to show in this folder</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>This folder cannot be read</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Folder name or path</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>File name or path</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Select</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The folder "%1" does not exist.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>"%1" is a file. Please choose a folder.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The file "%1" does not exist.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>"%1" is a folder. Please enter a file name.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The folder "%1" cannot be read.</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>BacklightFunctionView</name>
    <message>
        <source>Action</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Effects</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>KeyBindingPanel</name>
    <message>
        <source>Key binding</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Key binding is&lt;br/&gt;turned off</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>KeyBindingTab</name>
    <message>
        <source>Key</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Key image</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Key image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Function</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Select key&lt;br/&gt;to setup&lt;br/&gt;function</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Reset to default</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Reset to Default?</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Are you sure you want to reset Remap settings to default? All the custom settings will be erased.</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>KeySelector</name>
    <message>
        <source>Select a key</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>You can select a key to create a new binding</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>KeysComboBox</name>
    <message>
        <source>Select a key</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>MacroFunctionView</name>
    <message>
        <source>Select Macro</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>MediaFunctionView</name>
    <message>
        <source>Action</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Audio output device</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>MouseFunctionView</name>
    <message>
        <source>Action</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Clicks per second</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>OpenLinkFunctionView</name>
    <message>
        <source>Select file</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Select folder</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>URL</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Click to select file</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Click to select folder</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Enter URL</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The path is too long. Please reduce its length and try again.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The link format is invalid. Please enter a valid URL and try again.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Select</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>OsCommandsFunctionView</name>
    <message>
        <source>Action</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>ProfileFunctionView</name>
    <message>
        <source>Action</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Select Profile</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>StandardKeysDefaultTab</name>
    <message>
        <source>Remap to</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Modifiers</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>You can select a modifier(s) to create a new binding</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>StandardKeysFunctionView</name>
    <message>
        <source>Default</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Special</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>F-Keys</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>StandardKeysSpecialTab</name>
    <message>
        <source>Remap to</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>NumpadAssetsPanel</name>
    <message>
        <source>Apply</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>NumpadAssetsPopup</name>
    <message>
        <source>Image settings</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Minimum image size for the device screen is %1. To avoid artifacts, we recommend using higher resolution images.</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>Ui::Numpad::NumpadModel</name>
    <message>
        <source>Custom</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Solid</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Black</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>Ui::Macros::MacroRecordingModel</name>
    <message>
        <source>You reach the limit. Maximum events recorded.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The recording is stopped and saved due to the recording time limit.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Some of the keys you pressed cannot be recorded and are not in the macro. Left out: %1.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Some of the keys you pressed and the mouse wheel cannot be recorded and are not in the macro. Keys left out: %1, wheel steps: %2.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The mouse wheel cannot be recorded: its steps are not in the macro. Left out: %1.</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>NumpadAssetsPanel</name>
    <message>
        <source>Apply</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NumpadAssetsPopup</name>
    <message>
        <source>Image settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum image size for the device screen is %1. To avoid artifacts, we recommend using higher resolution images.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Ui::Numpad::NumpadModel</name>
    <message>
        <source>Custom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Solid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Black</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MacroDelegate</name>
    <message>
        <source>Assigned</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Not Assigned</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Rename</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Duplicate</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>MacroEventDelegate</name>
    <message>
        <source>Release event is missing.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Press event is missing.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>ms delay</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>MacroEventsListPanel</name>
    <message>
        <source>Recording…</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Macro events will appear here after you start recording</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>MacroRecordingPanel</name>
    <message>
        <source>Record devices</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Repeat</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Recording Delay</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The time between each input signal in ms during the recording.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>ms</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Custom</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Custom delay</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Show press/release</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>You reach the limit. Maximum events recorded.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>This desktop session lets no program see another&apos;s keys and clicks: only what you type and click in this window is recorded.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Playback mode</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Assigned to</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Resolve</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Confirm</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Go to Remap</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Resolve non-complete Events?</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>All non-complete Macro Events will be deleted.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Macro contains invalid events.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Assigned macro is empty.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Not Assigned</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Options of how your macro can be executed</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&quot;Once&quot; will execute your recorded macro once.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Once</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&quot;Hold&quot; will repeatedly execute your macro for as long as the assigned button is pressed.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Hold</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&quot;Repeat&quot; will continue to execute your macro from the moment the assigned button is pressed until it is pressed again.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Here you will see if your Macro is assigned or not. To assign a Macro to the keyboard, click on &quot;%1&quot; button or go to the Remap tab.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Record delay</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>No delay</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>MacrosTab</name>
    <message>
        <source>Macros</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>You reached the maximum number of macros.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Click + icon&lt;br/&gt;to create&lt;br/&gt;the first macro</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Remove All Macros?</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Are you sure you want to remove all Macros? All macro settings will be erased and can not be restored.</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>RecordButton</name>
    <message>
        <source>Stop Recording</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Continue Recording</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Start Recording</source>
        <translation type="unfinished" />
    </message>
</context>
</TS>
