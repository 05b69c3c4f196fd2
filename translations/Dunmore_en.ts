<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_US">
<context>
    <name>AssetsStorage::ImageAssetsStorage</name>
    <message>
        <source>Images</source>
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
    <name>Ui::KeyBinding::KeyBindingModel</name>
    <message>
        <source>Remap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fn Layer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Macros</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Ui::KeyBinding::MouseButtonParamsListModel</name>
    <message>
        <source>Single Click</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Double Click</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>While Pressed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto-fire</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press the button once to perform a single press-and-release action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press the button once to simulate a double-click action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hold the button to keep it pressed and release it to stop the action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click and hold button for auto-fire (configure clicks per second %1-%2/sec)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Ui::KeyBinding::SpecialSymbolsList</name>
    <message>
        <source>A with grave</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A with acute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A with circumflex</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A with tilde</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A with diaeresis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A with ring above</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C with cedilla</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E with grave</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E with acute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E with circumflex</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E with diaeresis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I with grave</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I with acute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I with circumflex</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I with diaeresis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N with tilde</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O with grave</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O with acute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O with circumflex</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O with tilde</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O with diaeresis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multiplication sign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O with stroke</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>U with grave</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>U with acute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>U with circumflex</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>U with diaeresis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Y with acute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thorn</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Division sign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exclamation mark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quotation mark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hashtag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dollar sign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Percent sign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ampersand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apostrophe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left parenthesis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right parenthesis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Asterisk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plus sign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comma</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hyphen-minus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full stop (period)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Colon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Semicolon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Less-than sign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Equals sign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Greater-than sign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Question mark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>At sign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left square bracket</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backslash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right square bracket</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Caret</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Underscore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grave accent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left curly brace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right curly brace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tilde</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Euro sign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Single low-9 quotation mark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Latin small letter f with hook</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Double low-9 quotation mark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Horizontal ellipsis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dagger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Double dagger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modifier letter circumflex accent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Per mille sign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Latin capital letter S with caron</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Single left-pointing angle quotation mark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Latin capital ligature OE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Latin capital letter Z with caron</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left single quotation mark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right single quotation mark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left double quotation mark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right double quotation mark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bullet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>En dash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Em dash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Small tilde</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trade mark sign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Latin small letter s with caron</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Single right-pointing angle quotation mark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Latin small ligature oe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Latin small letter z with caron</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Latin capital letter Y with diaeresis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inverted exclamation mark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cent sign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pound sign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Currency sign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yen sign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Broken bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Section sign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Diaeresis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copyright sign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Feminine ordinal indicator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left-pointing double angle quotation mark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not sign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Registered sign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Macron</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Degree sign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plus-minus sign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Superscript two</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Superscript three</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Acute accent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Micro sign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pilcrow sign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Middle dot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cedilla</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Superscript one</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Masculine ordinal indicator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right-pointing double angle quotation mark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vulgar fraction one quarter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vulgar fraction one half</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vulgar fraction three quarters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inverted question mark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Latin small letter sharp s</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Ui::Macros::MacroListModel</name>
    <message>
        <source>Macro contains invalid events.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Assigned macro is empty.</source>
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
    <name>AssetsGridView</name>
    <message>
        <source>Select Image</source>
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
<context>
    <name>InfoDialog</name>
    <message>
        <source>OK</source>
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
    <name>ColorPickerPopup</name>
    <message>
        <source>Color settings</source>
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
    <name>Ui::GradientPresetsListModel</name>
    <message>
        <source>Gradient %1</source>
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
    <name>BacklightFunctionView</name>
    <message>
        <source>Action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Effects</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KeyBindingPanel</name>
    <message>
        <source>Key binding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Key binding is&lt;br/&gt;turned off</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KeyBindingTab</name>
    <message>
        <source>Key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Function</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select key&lt;br/&gt;to setup&lt;br/&gt;function</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset to default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset to Default?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to reset Remap settings to default? All the custom settings will be erased.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KeySelector</name>
    <message>
        <source>Select a key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can select a key to create a new binding</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KeysComboBox</name>
    <message>
        <source>Select a key</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MacroFunctionView</name>
    <message>
        <source>Select Macro</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MediaFunctionView</name>
    <message>
        <source>Action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio output device</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MouseFunctionView</name>
    <message>
        <source>Action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clicks per second</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OpenLinkFunctionView</name>
    <message>
        <source>Select file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click to select file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click to select folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The path is too long. Please reduce its length and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The link format is invalid. Please enter a valid URL and try again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OsCommandsFunctionView</name>
    <message>
        <source>Action</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProfileFunctionView</name>
    <message>
        <source>Action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Profile</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StandardKeysDefaultTab</name>
    <message>
        <source>Remap to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modifiers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can select a modifier(s) to create a new binding</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StandardKeysFunctionView</name>
    <message>
        <source>Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Special</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F-Keys</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StandardKeysSpecialTab</name>
    <message>
        <source>Remap to</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
