#include "ui/coloreditors/GradientModel.h"

#include "foundation/Logging.h"

#include <cmath>

NV_LOGGING_CATEGORY(lcGradientModel, "ui.color_editors.gradient_model")

namespace Ui {

namespace {

constexpr double timeTolerance = 1e-12;

int blend(int from, int to, double fraction)
{
    return int(from + (to - from) * fraction);
}

} // namespace

GradientModel::GradientModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

GradientModel::~GradientModel() = default;

int GradientModel::rowCount(const QModelIndex &) const
{
    return int(m_gradient.size());
}

QVariant GradientModel::data(const QModelIndex &index, int role) const
{
    if (!isRow(index.row())) {
        qCWarning(lcGradientModel) << "No stop at row" << index.row() << "to read";
        return {};
    }
    const GradientPoint &point = m_gradient.at(index.row());
    switch (role) {
    case ColorRole:
        return QVariant::fromValue(point.color);
    case TimeRole:
        return QVariant::fromValue(point.time);
    }
    return {};
}

bool GradientModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != ColorRole && role != TimeRole)
        return false;
    if (!isRow(index.row())) {
        qCWarning(lcGradientModel) << "No stop at row" << index.row() << "to write";
        return false;
    }
    GradientPoint &point = m_gradient[index.row()];
    if (role == ColorRole) {
        // Anything else goes through Qt's conversion: a colour name converts,
        // the rest gives an invalid colour.
        const QColor color = value.value<QColor>();
        if (color == point.color)
            return true;
        point.color = color;
    } else {
        const double time = value.toDouble();
        if (std::abs(time - point.time) <= timeTolerance)
            return true;
        point.time = time;
    }
    emit dataChanged(index, index, {role});
    emit gradientChanged();
    return true;
}

QHash<int, QByteArray> GradientModel::roleNames() const
{
    return {{ColorRole, "colorRole"}, {TimeRole, "timeRole"}};
}

Gradient GradientModel::gradient() const
{
    return m_gradient;
}

void GradientModel::setGradient(const Gradient &gradient)
{
    if (gradient == m_gradient)
        return;
    beginResetModel();
    m_gradient = gradient;
    endResetModel();
    emit gradientChanged();
}

void GradientModel::addPoint(double time)
{
    for (qsizetype i = 0; i + 1 < m_gradient.size(); ++i) {
        const GradientPoint &left = m_gradient.at(i);
        const GradientPoint &right = m_gradient.at(i + 1);
        if (!(left.time < time && time < right.time))
            continue;
        const double fraction = (time - left.time) / (right.time - left.time);
        const QColor from = left.color.toRgb();
        const QColor to = right.color.toRgb();
        const QColor color = QColor::fromRgb(blend(from.red(), to.red(), fraction),
                                             blend(from.green(), to.green(), fraction),
                                             blend(from.blue(), to.blue(), fraction), 255);
        beginResetModel();
        m_gradient.insert(i + 1, GradientPoint(color, time));
        endResetModel();
        emit gradientChanged();
        return;
    }
}

void GradientModel::deletePoint(int index)
{
    if (!isRow(index)) {
        qCWarning(lcGradientModel) << "No stop at row" << index << "to delete";
        return;
    }
    beginResetModel();
    m_gradient.removeAt(index);
    endResetModel();
    emit gradientChanged();
}

bool GradientModel::isRow(int row) const
{
    return row >= 0 && row < m_gradient.size();
}

} // namespace Ui
