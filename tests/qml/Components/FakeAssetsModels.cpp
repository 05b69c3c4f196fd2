#include "qml/Components/FakeAssetsModels.h"

#include <QAbstractItemModelTester>

namespace TestBench {

FakeAssetsRows::FakeAssetsRows(QObject *parent)
    : IAssetsModel(parent)
    , m_tester(std::make_unique<QAbstractItemModelTester>(this, QAbstractItemModelTester::FailureReportingMode::QtTest))
{
}

FakeAssetsRows::~FakeAssetsRows() = default;

int FakeAssetsRows::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant FakeAssetsRows::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case AssetUrlRole:
        return row.assetUrl;
    case PreviewUrlRole:
        return row.previewUrl;
    case IsRemovableRole:
        return row.isRemovable;
    default:
        return {};
    }
}

int FakeAssetsRows::assetRow(QUrl assetUrl) const
{
    if (assetUrl.isEmpty())
        return -1;
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).assetUrl == assetUrl)
            return int(i);
    }
    return -1;
}

QVariantList FakeAssetsRows::rows() const
{
    QVariantList rows;
    for (const Row &row : m_rows) {
        rows.append(QVariantMap {{QStringLiteral("assetUrl"), row.assetUrl},
                                 {QStringLiteral("previewUrl"), row.previewUrl},
                                 {QStringLiteral("isRemovable"), row.isRemovable}});
    }
    return rows;
}

void FakeAssetsRows::setRows(const QVariantList &rows)
{
    beginResetModel();
    m_rows.clear();
    for (const QVariant &entry : rows) {
        const QVariantMap map = entry.toMap();
        m_rows.append(Row {map.value(QStringLiteral("assetUrl")).toUrl(), map.value(QStringLiteral("previewUrl")).toUrl(),
                           map.value(QStringLiteral("isRemovable")).toBool()});
    }
    endResetModel();
    emit rowsChanged();
}

void FakeAssetsRows::insertAsset(int row, const QUrl &assetUrl, const QUrl &previewUrl, bool isRemovable)
{
    row = qBound(0, row, int(m_rows.size()));
    beginInsertRows({}, row, row);
    m_rows.insert(row, Row {assetUrl, previewUrl, isRemovable});
    endInsertRows();
    emit rowsChanged();
}

void FakeAssetsRows::removeRowAt(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    beginRemoveRows({}, row, row);
    m_rows.removeAt(row);
    endRemoveRows();
    emit rowsChanged();
}

QStringList FakeAssetsModel::nameFilters() const
{
    return {QStringLiteral("Images (*.png)")};
}

QStringList FakeAssetsModel::calls() const
{
    return m_calls;
}

QUrl FakeAssetsModel::assetAt(int row)
{
    note(QStringLiteral("assetAt(%1)").arg(row));
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).assetUrl : QUrl();
}

void FakeAssetsModel::addAsset(QUrl externalUrl)
{
    note(QStringLiteral("addAsset(%1)").arg(externalUrl.toString()));
    m_pending.append(Pending {true, externalUrl});
}

void FakeAssetsModel::removeAsset(QUrl assetUrl)
{
    note(QStringLiteral("removeAsset(%1)").arg(assetUrl.toString()));
    m_pending.append(Pending {false, assetUrl});
}

void FakeAssetsModel::note(const QString &line)
{
    m_calls.append(line);
    emit callsChanged();
}

void FakeAssetsModel::clearCalls()
{
    m_calls.clear();
    emit callsChanged();
}

void FakeAssetsModel::finishPending()
{
    const QList<Pending> pending = std::exchange(m_pending, {});
    for (const Pending &step : pending) {
        if (!step.add) {
            const int row = assetRow(step.url);
            if (row < 0)
                continue;
            removeRowAt(row);
            emit assetRemoved(step.url);
            continue;
        }
        const QString name = step.url.fileName();
        QUrl stored;
        for (const Row &row : std::as_const(m_rows)) {
            if (row.assetUrl.fileName() == name)
                stored = row.assetUrl;
        }
        if (stored.isEmpty()) {
            stored = QUrl(QStringLiteral("file:///fake-store/") + name);
            insertAsset(int(m_rows.size()), stored, step.url, true);
        }
        emit assetAdded(stored);
    }
}

} // namespace TestBench
