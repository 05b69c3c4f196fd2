#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

#include <memory>

class QAbstractItemModelTester;

namespace TestBench {

// A list of names with the screens' move operation: move(from, to) takes
// `to` in the item-model destination convention (the row, counted before the
// move, before which the moved row goes; the row count for the end). The
// model tester watches every change.
class ReorderListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(QStringList names READ names WRITE setNames NOTIFY namesChanged)
    Q_PROPERTY(int moveCount READ moveCount NOTIFY namesChanged)

public:
    enum Roles { NameRole = Qt::UserRole + 1 };

    explicit ReorderListModel(QObject *parent = nullptr);
    ~ReorderListModel() override;

    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] QStringList names() const { return m_names; }
    void setNames(const QStringList &names);
    [[nodiscard]] int moveCount() const { return m_moveCount; }

    // False, and nothing moves, for a pair outside the rows or a no-op.
    Q_INVOKABLE bool move(int from, int to);
    Q_INVOKABLE void append(const QString &name);
    Q_INVOKABLE void insert(int row, const QString &name);
    Q_INVOKABLE void remove(int row);

signals:
    void namesChanged();

private:
    QStringList m_names;
    int m_moveCount = 0;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

// Takes the http and https URLs that Qt.openUrlExternally would give the
// system's browser, for as long as it lives.
class UrlRecorder : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QList<QUrl> urls READ urls NOTIFY urlsChanged)

public:
    explicit UrlRecorder(QObject *parent = nullptr);
    ~UrlRecorder() override;

    [[nodiscard]] QList<QUrl> urls() const { return m_urls; }
    Q_INVOKABLE void clear();
    // The platform's cursor flash time, for the blinking cases.
    Q_INVOKABLE void setCursorFlashTime(int milliseconds);
    Q_INVOKABLE int cursorFlashTime() const;

public slots:
    void openUrl(const QUrl &url);

signals:
    void urlsChanged();

private:
    QList<QUrl> m_urls;
};

} // namespace TestBench
