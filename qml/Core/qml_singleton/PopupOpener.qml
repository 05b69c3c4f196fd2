pragma Singleton

import QtQuick

// Where any part of the user interface asks for patch notes; the patch-notes
// popup answers.
QtObject {
    signal openPatchNotesForDevice(var deviceId, var isPendingUpdate)
    signal openPatchNotesForApplication(var isPendingUpdate)
}
