#pragma once

#include "services/assets/IAssetsModel.h"

#include <QList>
#include <QStringList>
#include <QUrl>
#include <QVariantList>

#include <memory>

class QAbstractItemModelTester;

namespace TestBench {

// The rows of a fake assets model: each entry of `rows` a map with
// "assetUrl", "previewUrl" and "isRemovable".
class FakeAssetsRows : public AssetsStorage::IAssetsModel
{
    Q_OBJECT
    Q_PROPERTY(QVariantList rows READ rows WRITE setRows NOTIFY rowsChanged)

public:
    explicit FakeAssetsRows(QObject *parent = nullptr);
    ~FakeAssetsRows() override;

    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    int assetRow(QUrl assetUrl) const override;

    [[nodiscard]] QVariantList rows() const;
    // Replaces every row, as a reset.
    void setRows(const QVariantList &rows);

    Q_INVOKABLE void insertAsset(int row, const QUrl &assetUrl, const QUrl &previewUrl, bool isRemovable);
    Q_INVOKABLE void removeRowAt(int row);

signals:
    void rowsChanged();

protected:
    struct Row
    {
        QUrl assetUrl;
        QUrl previewUrl;
        bool isRemovable = false;
    };

    QList<Row> m_rows;

private:
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

// A built-in set: the three roles and assetRow only, like the numpad's
// static pictures.
class FakeStaticAssetsModel : public FakeAssetsRows
{
    Q_OBJECT

public:
    using FakeAssetsRows::FakeAssetsRows;
};

// The invokables and the signal of a store's assets model. Imports and
// removals wait until finishPending(); every call is written to `calls`,
// where the test may add its own lines (note) to see the order.
class FakeAssetsModel : public FakeAssetsRows
{
    Q_OBJECT
    Q_PROPERTY(QStringList nameFilters READ nameFilters CONSTANT)
    Q_PROPERTY(QStringList calls READ calls NOTIFY callsChanged)

public:
    using FakeAssetsRows::FakeAssetsRows;

    [[nodiscard]] QStringList nameFilters() const;
    [[nodiscard]] QStringList calls() const;

    // Logged as a call, so not const.
    Q_INVOKABLE QUrl assetAt(int row);
    // An import of a file whose name an asset already has finds that asset;
    // any other appends a removable row for it.
    Q_INVOKABLE void addAsset(QUrl externalUrl);
    Q_INVOKABLE void removeAsset(QUrl assetUrl);
    Q_INVOKABLE void note(const QString &line);
    Q_INVOKABLE void clearCalls();
    // Completes the imports and removals asked for so far, in order.
    Q_INVOKABLE void finishPending();

signals:
    void assetAdded(QUrl assetUrl);
    void assetRemoved(QUrl assetUrl);
    void callsChanged();

private:
    struct Pending
    {
        bool add = false;
        QUrl url;
    };

    QStringList m_calls;
    QList<Pending> m_pending;
};

} // namespace TestBench
