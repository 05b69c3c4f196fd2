#include "qml/Components/ReorderBench.h"

#include <QAbstractItemModelTester>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QStyleHints>

namespace TestBench {

ReorderListModel::ReorderListModel(QObject *parent) : QAbstractListModel(parent)
{
    // Made here, not in the initialiser list: the tester reads the rows at once.
    m_tester = std::make_unique<QAbstractItemModelTester>(this, QAbstractItemModelTester::FailureReportingMode::QtTest);
}

ReorderListModel::~ReorderListModel() = default;

int ReorderListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_names.size());
}

QVariant ReorderListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role == NameRole || role == Qt::DisplayRole)
        return m_names.at(index.row());
    return {};
}

QHash<int, QByteArray> ReorderListModel::roleNames() const
{
    return {{NameRole, "name"}};
}

void ReorderListModel::setNames(const QStringList &names)
{
    beginResetModel();
    m_names = names;
    m_moveCount = 0;
    endResetModel();
    emit namesChanged();
}

bool ReorderListModel::move(int from, int to)
{
    const int count = int(m_names.size());
    if (from < 0 || from >= count || to < 0 || to > count || to == from || to == from + 1)
        return false;
    if (!beginMoveRows({}, from, from, {}, to))
        return false;
    m_names.move(from, to > from ? to - 1 : to);
    endMoveRows();
    ++m_moveCount;
    emit namesChanged();
    return true;
}

void ReorderListModel::append(const QString &name)
{
    insert(int(m_names.size()), name);
}

void ReorderListModel::insert(int row, const QString &name)
{
    beginInsertRows({}, row, row);
    m_names.insert(row, name);
    endInsertRows();
    emit namesChanged();
}

void ReorderListModel::remove(int row)
{
    beginRemoveRows({}, row, row);
    m_names.removeAt(row);
    endRemoveRows();
    emit namesChanged();
}

UrlRecorder::UrlRecorder(QObject *parent) : QObject(parent)
{
    QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "openUrl");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "openUrl");
}

UrlRecorder::~UrlRecorder()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

void UrlRecorder::clear()
{
    m_urls.clear();
    emit urlsChanged();
}

void UrlRecorder::setCursorFlashTime(int milliseconds)
{
    QGuiApplication::styleHints()->setCursorFlashTime(milliseconds);
}

int UrlRecorder::cursorFlashTime() const
{
    return QGuiApplication::styleHints()->cursorFlashTime();
}

void UrlRecorder::openUrl(const QUrl &url)
{
    m_urls.append(url);
    emit urlsChanged();
}

} // namespace TestBench
