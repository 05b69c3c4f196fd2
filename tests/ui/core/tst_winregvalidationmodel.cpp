#include "platform/IInputMethodSettings.h"
#include "platform/InMemoryRegistry.h"
#include "ui/core/WinRegValidationModel.h"

#include <QSignalSpy>
#include <QTest>

#include <QtEndian>

using namespace Ui;
using namespace Platform;

namespace {

const QString keyPath = QStringLiteral("Control Panel\\Input Method");
const QString title = QStringLiteral("Key Binding Warning");
const QString message = QStringLiteral(
        "Due to certain system registry settings, some key bindings may not work correctly. A system reboot is "
        "required to resolve the issue.");

QByteArray text(const QString &value)
{
    QByteArray data((value.size() + 1) * 2, '\0');
    for (qsizetype i = 0; i < value.size(); ++i)
        qToLittleEndian<quint16>(value.at(i).unicode(), data.data() + 2 * i);
    return data;
}

// A registry that refuses every write.
class ReadOnlyRegistry : public InMemoryRegistry
{
public:
    int setValue(const QString &, const RegistryValue &) override { return RegError::InvalidParameter; }
};

struct Bench
{
    explicit Bench(std::shared_ptr<InMemoryRegistry> backend = std::make_shared<InMemoryRegistry>())
        : registry(std::move(backend))
        , settings(registryInputMethodSettings(registry, [this] {
            ++restarts;
            return restartAccepted;
        }))
    {
    }
    std::optional<RegistryValue> stored() const
    {
        QList<RegistryValue> values;
        registry->values(keyPath, &values);
        for (const RegistryValue &value : values)
            if (value.name == QLatin1String("EnableHexNumpad"))
                return value;
        return std::nullopt;
    }

    std::shared_ptr<InMemoryRegistry> registry;
    int restarts = 0;
    bool restartAccepted = true;
    std::shared_ptr<IInputMethodSettings> settings;
};

} // namespace

Q_DECLARE_METATYPE(Platform::RegistryValue)

class tst_WinRegValidationModel : public QObject
{
    Q_OBJECT

private slots:
    void check_data()
    {
        QTest::addColumn<std::optional<RegistryValue>>("value");
        QTest::addColumn<bool>("issue");
        const auto value = [](quint32 type, QByteArray data) {
            return std::optional<RegistryValue>(RegistryValue{QStringLiteral("EnableHexNumpad"), type, data});
        };
        QTest::newRow("text 1") << value(RegType::String, text("1")) << false;
        QTest::newRow("number 1") << value(RegType::Dword, dwordData(1)) << false;
        QTest::newRow("missing") << std::optional<RegistryValue>() << true;
        QTest::newRow("text 0") << value(RegType::String, text("0")) << true;
        QTest::newRow("number 0") << value(RegType::Dword, dwordData(0)) << true;
        QTest::newRow("text 01") << value(RegType::String, text("01")) << true;
        QTest::newRow("number 2") << value(RegType::Dword, dwordData(2)) << true;
        QTest::newRow("binary 1") << value(RegType::Binary, QByteArray("1")) << true;
        QTest::newRow("cut number") << value(RegType::Dword, QByteArray(1, '\1')) << true;
    }

    void check()
    {
        QFETCH(std::optional<RegistryValue>, value);
        QFETCH(bool, issue);
        Bench bench;
        bench.registry->createKey(keyPath);
        if (value)
            bench.registry->setValue(keyPath, *value);
        WinRegValidationModel model(bench.settings);
        QCOMPARE(model.hasIssues(), issue);
        QCOMPARE(model.popupTitle(), issue ? title : QString());
        QCOMPARE(model.popupMessage(), issue ? message : QString());

        QSignalSpy changed(&model, &WinRegValidationModel::hasIssuesChanged);
        model.fixIssues();
        QCOMPARE(changed.size(), issue ? 1 : 0);
        QCOMPARE(bench.restarts, issue ? 1 : 0);
        QVERIFY(!model.hasIssues());
    }

    // The value is stored as the text "1"; a second fix does nothing.
    void fixStoresTextAndAsksOnce()
    {
        Bench bench;
        WinRegValidationModel model(bench.settings);
        QVERIFY(model.hasIssues());
        QSignalSpy changed(&model, &WinRegValidationModel::hasIssuesChanged);
        model.fixIssues();
        const std::optional<RegistryValue> stored = bench.stored();
        QVERIFY(stored);
        QCOMPARE(stored->type, RegType::String);
        QCOMPARE(stored->data, text("1"));
        QCOMPARE(bench.settings->hexNumpadValue(), QVariant(QStringLiteral("1")));
        QCOMPARE(bench.restarts, 1);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(model.popupTitle(), QString());

        model.fixIssues();
        QCOMPARE(bench.restarts, 1);
        QCOMPARE(changed.size(), 1);
        // The next start finds it set.
        QVERIFY(!WinRegValidationModel(bench.settings).hasIssues());
    }

    void refusedRestartStillClearsTheIssue()
    {
        Bench bench;
        bench.restartAccepted = false;
        WinRegValidationModel model(bench.settings);
        QTest::ignoreMessage(QtWarningMsg, "The system did not take the restart request");
        model.fixIssues();
        QVERIFY(!model.hasIssues());
    }

    // Nothing was stored: no restart, and the dialog stays.
    void failedStoreKeepsTheIssue()
    {
        Bench bench(std::make_shared<ReadOnlyRegistry>());
        WinRegValidationModel model(bench.settings);
        QSignalSpy changed(&model, &WinRegValidationModel::hasIssuesChanged);
        QTest::ignoreMessage(QtWarningMsg, "Could not store the hex numpad setting; the issue stays");
        model.fixIssues();
        QVERIFY(model.hasIssues());
        QCOMPARE(changed.size(), 0);
        QCOMPARE(bench.restarts, 0);
        QCOMPARE(model.popupTitle(), title);
    }

    // This desktop has no such setting: never an issue, never a restart.
    void desktopReportsItSet()
    {
        WinRegValidationModel model;
        QVERIFY(!model.hasIssues());
        QVERIFY(!inputMethodSettings()->requestRestart());
    }
};

QTEST_GUILESS_MAIN(tst_WinRegValidationModel)
#include "tst_winregvalidationmodel.moc"
