#pragma once

#include "profiles/webimport/WebValues.h"

#include "devices/manifest/UsbId.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The document root of a web profile: one profile entry whose device settings
// are keyed by model. Reading checks the whole document before anything is
// applied, so a refused document leaves no trace.
namespace WebProfiles {

// Documents are text with a few embedded pictures; anything larger is refused
// unread.
inline constexpr qint64 kMaxDocumentBytes = 32ll * 1024 * 1024;

// Eight image keys; more bindings than this only make work for the decoder.
inline constexpr qsizetype kMaxNumpadImageBindings = 64;

// "vid=0x1a2b&pid=0x00ff": four lowercase hexadecimal digits each.
[[nodiscard]] QString settingsKey(DeviceManifest::UsbId id);

[[nodiscard]] bool isNumpadImageKey(DeviceKey::Id key);

// Reads the sections that `models` ask for, visiting the models in the given
// order; models the document does not list are skipped. Throws a
// JsonParsingError naming the element at the first fault.
[[nodiscard]] DocumentValues readDocument(const QByteArray &bytes, const QList<ModelSections> &models);

} // namespace WebProfiles
