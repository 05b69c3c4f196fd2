#pragma once

#include <QString>

#include <string_view>

namespace CommonUtils {

// Levels of objects and arrays a document of the JSON archive may nest; the
// deepest record the program writes needs less than half of it.
inline constexpr int kMaxDocumentDepth = 64;

// Why a document must not reach the JSON archive, or an empty text when it
// may. The archive's parser recurses once per level, reads numbers of many
// digits or far exponents out of bounds and takes NaN and Infinity; its
// pointer reader takes a pointer that names an object read before as an
// object of the declared class, whatever class that object has. The writer
// writes none of these, so each is refused here by a scan that keeps its own
// stack and never converts a number. Text that is not JSON passes: the
// archive refuses it with its own message, at or before the point where this
// scan stops, having parsed nothing the scan has not seen.
[[nodiscard]] QString documentRefusal(std::string_view document);

} // namespace CommonUtils
