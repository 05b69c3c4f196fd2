#include "ui/qmlutils/RoleNames.h"

#include <QAbstractItemModel>

namespace Ui {

int roleByName(const QAbstractItemModel &model, const QByteArray &name)
{
    const QHash<int, QByteArray> roles = model.roleNames();
    for (auto it = roles.cbegin(); it != roles.cend(); ++it) {
        if (it.value() == name)
            return it.key();
    }
    return -1;
}

} // namespace Ui
