#pragma once

#include <QByteArray>

class QAbstractItemModel;

namespace Ui {

// The id of the model's role of that name (compared byte for byte), or -1.
[[nodiscard]] int roleByName(const QAbstractItemModel &model, const QByteArray &name);

} // namespace Ui
