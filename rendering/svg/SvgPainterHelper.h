#pragma once

#include "rendering/svg/SvgCommands.h"
#include "rendering/svg/SvgGeometry.h"
#include "rendering/svg/SvgParameters.h"

#include <QObject>
#include <QPainterPath>
#include <QRectF>

#include <memory>

namespace Ui::SvgUtils {

// One element of a device picture: its commands, painter path, bounding
// rectangle and hit test, and a forward-only walk over the commands for the
// QML painters (hasNextCommand / getNextCommandParameters, then reset).
class SvgPainterHelper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QRectF boundingRect READ boundingRect NOTIFY boundingRectChanged FINAL)

public:
    // An element without commands; what QML creates.
    explicit SvgPainterHelper(QObject *parent = nullptr);
    // Path data that yields no command makes an element without commands.
    // The empty geometry is a caller's fault.
    explicit SvgPainterHelper(const SvgGeometry &geometry, QObject *parent = nullptr);
    ~SvgPainterHelper() override;

    [[nodiscard]] QRectF boundingRect() const;
    [[nodiscard]] const SvgCommands &commands() const;
    [[nodiscard]] const QPainterPath &path() const;

    Q_INVOKABLE bool hasNextCommand() const;
    Q_INVOKABLE Ui::SvgUtils::SvgParameters getNextCommandParameters();
    Q_INVOKABLE void reset();
    Q_INVOKABLE bool containsPoint(const QPointF &p) const;
    Q_INVOKABLE Ui::SvgUtils::QtCompatibleArcToCommandParams
    toQtCompatibleArcToParams(const Ui::SvgUtils::ArcToCommandParams &params, const QPointF &cursorPosition,
                              bool coordsAreRelative) const;

Q_SIGNALS:
    // Never emitted: the rectangle is fixed at construction.
    void boundingRectChanged();

private:
    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui::SvgUtils
