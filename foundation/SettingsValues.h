#pragma once

#include <QAnyStringView>
#include <QString>

#include <optional>

// Reading a settings value that the program stores as one text, or as one
// document of text: every such value of the file comes through here, so that
// a hand-edited or planted one is refused before any parser sees it. A
// refused value counts as absent; each refusal is logged once in a run.
namespace CommonUtils {

// Longer texts than any the program stores are refused.
inline constexpr qsizetype kMaxSettingTextLength = 1024 * 1024;

// The text of the value at `key`: nothing for an absent key, and nothing
// after the warning for a value of another kind (a list, a typed value), one
// that holds a NUL character or one longer than kMaxSettingTextLength.
[[nodiscard]] std::optional<QString> readTextSetting(QAnyStringView key);

// The same for a value that holds one document of the JSON archive, which is
// refused too where the document check refuses it. A text the file holds
// unquoted, which the settings split at its commas, is joined again.
// `refusedText`, where given, receives the text of a refused value, to keep it.
[[nodiscard]] std::optional<QString> readDocumentSetting(QAnyStringView key, QString *refusedText = nullptr);

} // namespace CommonUtils
