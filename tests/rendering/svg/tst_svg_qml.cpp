#include "SvgProbeCases.h"

#include "qml/common/QmlTestSetup.h"
#include "rendering/svg/SvgPainterHelper.h"

#include <QDir>
#include <QQmlEngine>
#include <QVariantMap>
#include <QtQuickTest>

// The SVG painters' bench: helpers made from geometry, which QML cannot
// make itself, and the probe table shared with the painter-path test.
class SvgQmlSetup : public TestBench::QmlTestSetup
{
    Q_OBJECT

public:
    Q_INVOKABLE Ui::SvgUtils::SvgPainterHelper *helperForPath(const QString &text) const
    {
        return owned(new Ui::SvgUtils::SvgPainterHelper(Ui::SvgUtils::SvgPath{{}, text}));
    }

    Q_INVOKABLE Ui::SvgUtils::SvgPainterHelper *helperForCase(int index) const
    {
        return owned(new Ui::SvgUtils::SvgPainterHelper(SvgProbes::cases().at(index).geometry));
    }

    Q_INVOKABLE Ui::SvgUtils::SvgPainterHelper *helperForEmptyPolyline() const
    {
        return owned(new Ui::SvgUtils::SvgPainterHelper(Ui::SvgUtils::SvgPolyline{}));
    }

    // [{name, probes: [{x, y, inside}]}]
    Q_INVOKABLE QVariantList probeCases() const
    {
        QVariantList result;
        for (const SvgProbes::Case &c : SvgProbes::cases()) {
            QVariantList probes;
            for (const SvgProbes::Probe &p : c.probes)
                probes.append(QVariantMap{{"x", p.point.x()}, {"y", p.point.y()}, {"inside", p.inside}});
            result.append(QVariantMap{{"name", QString::fromLatin1(c.name)}, {"probes", probes}});
        }
        return result;
    }

    // Where a failing check leaves the picture it saw.
    Q_INVOKABLE QString failureImagePath(const QString &label) const
    {
        return QDir::temp().filePath(QStringLiteral("tst_svg_qml_%1.png").arg(label));
    }

private:
    static Ui::SvgUtils::SvgPainterHelper *owned(Ui::SvgUtils::SvgPainterHelper *helper)
    {
        QQmlEngine::setObjectOwnership(helper, QQmlEngine::JavaScriptOwnership);
        return helper;
    }
};

QUICK_TEST_MAIN_WITH_SETUP(tst_svg_qml, SvgQmlSetup)
#include "tst_svg_qml.moc"
