#include "ui/qmlutils/ComboBoxModel.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

namespace Ui {

NV_STATIC_LOGGING_CATEGORY(lcComboBoxModel, "ui.qml.combobox_model")

struct ComboBoxModel::Impl
{
    QList<Data> entries;
    bool hasName = false;
    bool hasIcon = false;
    bool hasDescription = false;
    int currentIndex = -1;
};

ComboBoxModel::ComboBoxModel(QList<Data> data)
    : QAbstractListModel(nullptr)
    , m_impl(std::make_unique<Impl>())
{
    impl().entries = std::move(data);
    if (impl().entries.isEmpty())
        return;
    const Data &first = impl().entries.constFirst();
    impl().hasName = first.name.has_value();
    impl().hasIcon = first.icon.has_value();
    impl().hasDescription = first.description.has_value();
    for (const Data &entry : std::as_const(impl().entries)) {
        NV_ASSERT(entry.name.has_value() == impl().hasName, "Every entry or none must have a name.");
        NV_ASSERT(entry.icon.has_value() == impl().hasIcon, "Every entry or none must have an icon.");
        NV_ASSERT(entry.description.has_value() == impl().hasDescription,
                  "Every entry or none must have a description.");
    }
}

ComboBoxModel::~ComboBoxModel() = default;

int ComboBoxModel::rowCount(const QModelIndex &) const
{
    return int(impl().entries.size());
}

QVariant ComboBoxModel::data(const QModelIndex &index, int role) const
{
    NV_ASSERT(index.row() >= 0 && index.row() < rowCount(), "Invalid index.");
    const Data &entry = impl().entries.at(index.row());
    switch (role) {
    case NameRole: return entry.name.value_or(QString());
    case IconSourceRole: return entry.icon.value_or(QUrl());
    case ValueRole: return int(entry.value);
    case DescriptionRole: return entry.description.value_or(QString());
    case EnabledRole: return entry.enabled;
    default: return {};
    }
}

QHash<int, QByteArray> ComboBoxModel::roleNames() const
{
    return {
        {NameRole, "nameRole"},
        {IconSourceRole, "iconSourceRole"},
        {ValueRole, "valueRole"},
        {DescriptionRole, "descriptionRole"},
        {EnabledRole, "enabledRole"},
    };
}

bool ComboBoxModel::hasName() const
{
    return impl().hasName;
}

bool ComboBoxModel::hasIcon() const
{
    return impl().hasIcon;
}

int ComboBoxModel::count() const
{
    return int(impl().entries.size());
}

int ComboBoxModel::currentIndex() const
{
    return impl().currentIndex;
}

void ComboBoxModel::setCurrentIndex(int index)
{
    if (impl().currentIndex == index)
        return;
    impl().currentIndex = index;
    emit currentIndexChanged(index);
}

int ComboBoxModel::currentValue() const
{
    const int index = impl().currentIndex;
    if (index < 0 || index >= count())
        return -1;
    return impl().entries.at(index).value;
}

void ComboBoxModel::setCurrentValue(int value)
{
    const auto &entries = impl().entries;
    const auto found = std::find_if(entries.cbegin(), entries.cend(),
                                    [value](const Data &entry) { return entry.value == value; });
    setCurrentIndex(found == entries.cend() ? -1 : int(found - entries.cbegin()));
}

QList<ComboBoxModel::Data> ComboBoxModel::dataList() const
{
    return impl().entries;
}

void ComboBoxModel::resetData(QList<Data> data)
{
    const qsizetype oldCount = impl().entries.size();
    beginResetModel();
    impl().entries = std::move(data);
    endResetModel();
    setCurrentIndex(impl().entries.isEmpty() ? -1 : 0);
    if (impl().entries.size() != oldCount)
        emit countChanged();
}

void ComboBoxModel::rename(const QList<Data> &named)
{
    bool renamed = false;
    for (Data &entry : impl().entries) {
        const auto found = std::find_if(named.cbegin(), named.cend(),
                                        [&entry](const Data &other) { return other.value == entry.value; });
        if (found != named.cend() && found->name != entry.name) {
            entry.name = found->name;
            renamed = true;
        }
    }
    if (renamed)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {NameRole});
}

} // namespace Ui
