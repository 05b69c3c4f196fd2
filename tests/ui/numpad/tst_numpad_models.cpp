// The numpad screen model, its image and edit models and the picture lists,
// over a real profile collection: which models exist for the selected key,
// when they are replaced, what reaches the profile, and which pictures QML
// may load.

#include "NumpadBench.h"

#include "ui/core/CoreTestSupport.h"
#include "ui/numpad/NumpadAssetsModels.h"
#include "ui/qmlutils/ComboBoxModel.h"

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QSignalSpy>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace NumpadTest;
using namespace Ui::Numpad;

namespace {

QString className(const QObject *object)
{
    return object ? QString::fromLatin1(object->metaObject()->className()).section(QStringLiteral("::"), -1)
                  : QStringLiteral("null");
}

// What the screen model announces, in order, with the deletion of every
// model it replaced.
class Log : public QObject
{
public:
    explicit Log(NumpadModel &model)
    {
        connect(model.imageTypesModel(), &Ui::ComboBoxModel::currentIndexChanged, this,
                [this](int index) { lines.append(QStringLiteral("tab %1").arg(index)); });
        connect(&model, &NumpadModel::imageModelChanged, this, [this](AbstractImageModel *m) {
            lines.append(QStringLiteral("image ") + className(m));
            watch(m, QStringLiteral("image"));
        });
        connect(&model, &NumpadModel::imageEditModelChanged, this, [this](AbstractImageEditModel *m) {
            lines.append(QStringLiteral("edit ") + className(m));
            watch(m, QStringLiteral("edit"));
        });
        watch(model.imageModel(), QStringLiteral("image"));
        watch(model.imageEditModel(), QStringLiteral("edit"));
    }

    QStringList lines;

private:
    void watch(QObject *object, const QString &what)
    {
        if (object)
            connect(object, &QObject::destroyed, this, [this, what] { lines.append(what + QStringLiteral(" deleted")); });
    }
};

QUrl editUrl(const NumpadModel &model)
{
    return model.imageEditModel() ? model.imageEditModel()->property("imageUrl").toUrl() : QUrl();
}

QUrl shownUrl(const NumpadModel &model)
{
    return model.imageModel() ? model.imageModel()->property("imageUrl").toUrl() : QUrl();
}

// Counts the warnings of the numpad's categories.
struct Warnings
{
    Warnings()
    {
        counted = 0;
        previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &text) {
            if (type == QtWarningMsg && QByteArray(context.category).startsWith("ui.numpad"))
                ++counted;
            previous(type, context, text);
        });
    }
    ~Warnings() { qInstallMessageHandler(previous); }

    static inline int counted = 0;
    static inline QtMessageHandler previous = nullptr;
};

} // namespace

class TestNumpadModels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QDir(AssetsStorage::NumpadAssetsStorage::storagePath()).removeRecursively();
    }

    void startsIdle()
    {
        NumpadBench bench;
        Ui::ComboBoxModel *tabs = bench.model.imageTypesModel();
        QAbstractItemModelTester tester(tabs, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(tabs->rowCount(), 3);
        QStringList names;
        QList<int> values;
        for (int row = 0; row < 3; ++row) {
            names.append(tabs->index(row).data(Ui::ComboBoxModel::NameRole).toString());
            values.append(tabs->index(row).data(Ui::ComboBoxModel::ValueRole).toInt());
        }
        QCOMPARE(names, (QStringList{"Custom", "Solid", "Black"}));
        QCOMPARE(values, (QList<int>{ImageType::Custom, ImageType::Solid, ImageType::Black}));
        QCOMPARE(tabs->currentIndex(), -1);
        QVERIFY(!bench.model.imageModel());
        QVERIFY(!bench.model.imageEditModel());

        // A language change renames the tabs in place: the tab stays, no
        // model is made.
        bench.model.setProfileController(bench.controller(bench.kestrel));
        bench.model.setSelectedKey(imageKey(3));
        Log log(bench.model);
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
        QCOMPARE(tabs->currentIndex(), 1);
        QCOMPARE(log.lines.filter(QRegularExpression("^(image|edit)")), QStringList());
    }

    // Steps, then what the last step announced; the profile's picture of
    // the fourth key afterwards.
    void keysAndTabs_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("announced");
        QTest::addColumn<QString>("editUrl");
        QTest::addColumn<QString>("stored");

        QTest::newRow("image key: its kind's tab and models")
                << QStringList{"key 3"}
                << QStringList{"tab 1", "edit SolidImageEditModel", "image SolidImageModel"} << "solid/3.webp"
                << "Solid 3.webp";
        QTest::newRow("same key again: nothing")
                << QStringList{"key 3", "key 3"} << QStringList() << "solid/3.webp" << "Solid 3.webp";
        QTest::newRow("non-image key: tab -1, null image model, null edit model, in order")
                << QStringList{"key 3", "key numpad1"}
                << QStringList{"tab -1", "image null", "image deleted", "edit null", "edit deleted"} << ""
                << "Solid 3.webp";
        QTest::newRow("no key: idle") << QStringList{"key 3", "key none"}
                                      << QStringList{"tab -1", "image null", "image deleted", "edit null",
                                                     "edit deleted"}
                                      << "" << "Solid 3.webp";
        QTest::newRow("same kind: the models stay and follow")
                << QStringList{"key 3", "key 4"} << QStringList() << "solid/4.webp" << "Solid 3.webp";
        QTest::newRow("another kind replaced after its signal")
                << QStringList{"store 4 black 9", "key 3", "key 4"}
                << QStringList{"tab 2", "edit BlackImageEditModel", "edit deleted", "image BlackImageModel",
                               "image deleted"}
                << "black/9.webp" << "Solid 3.webp";
        QTest::newRow("Custom tab: not ready, profile untouched")
                << QStringList{"key 3", "tab 0"} << QStringList{"tab 0", "edit CustomImageEditModel", "edit deleted"}
                << "" << "Solid 3.webp";
        QTest::newRow("Black tab: the set's first picture, ready")
                << QStringList{"key 3", "tab 2"} << QStringList{"tab 2", "edit BlackImageEditModel", "edit deleted"}
                << "black/0.webp" << "Solid 3.webp";
        QTest::newRow("the current tab again: nothing")
                << QStringList{"key 3", "tab 1"} << QStringList() << "solid/3.webp" << "Solid 3.webp";
        QTest::newRow("popup closed: the stored picture again")
                << QStringList{"key 3", "tab 0", "reset-edit"}
                << QStringList{"tab 1", "edit SolidImageEditModel", "edit deleted"} << "solid/3.webp"
                << "Solid 3.webp";
        QTest::newRow("apply a built-in picture")
                << QStringList{"key 3", "tab 2", "url black/5", "submit"}
                << QStringList{"image BlackImageModel", "image deleted"} << "black/5.webp"
                << "Black 5.webp";
        QTest::newRow("apply what is stored: nothing")
                << QStringList{"key 3", "submit"} << QStringList() << "solid/3.webp" << "Solid 3.webp";
        QTest::newRow("another key's picture: nothing")
                << QStringList{"key 3", "store 5 black 1"} << QStringList() << "solid/3.webp" << "Solid 3.webp";
        QTest::newRow("reset pictures from a custom one")
                << QStringList{"store 3 custom", "key 3", "reset-images"}
                << QStringList{"tab 1", "edit SolidImageEditModel", "edit deleted", "image SolidImageModel",
                               "image deleted"}
                << "solid/3.webp" << "Solid 3.webp";
        QTest::newRow("a model without the numpad: idle")
                << QStringList{"key 3", "show merlin"}
                << QStringList{"tab -1", "image null", "image deleted", "edit null", "edit deleted"} << ""
                << "Solid 3.webp";
        QTest::newRow("no controller: idle")
                << QStringList{"key 3", "show none"}
                << QStringList{"tab -1", "image null", "image deleted", "edit null", "edit deleted"} << ""
                << "Solid 3.webp";
    }

    void keysAndTabs()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, announced);
        QFETCH(QString, editUrl);
        QFETCH(QString, stored);

        NumpadBench bench;
        const QUrl picture = NumpadBench::storedPicture(QStringLiteral("green.png"), Qt::green);
        const auto apc = bench.controller(bench.kestrel);
        bench.model.setProfileController(apc);
        const auto sub = bench.sub(bench.first);
        QVERIFY(sub);
        QSignalSpy saved(sub.get(), &IProfileSubproperty::changed);
        std::unique_ptr<Log> log;
        for (int at = 0; at < steps.size(); ++at) {
            if (at == steps.size() - 1) {
                log = std::make_unique<Log>(bench.model);
                // The tabs reconnected after the log: it hears them first.
                bench.model.retranslate();
                log->lines.clear();
            }
            const QStringList step = steps.at(at).split(QLatin1Char(' '));
            const QString &verb = step.at(0);
            if (verb == QLatin1String("key")) {
                const QString &key = step.at(1);
                bench.model.setSelectedKey(key == QLatin1String("none")      ? Id::None
                                           : key == QLatin1String("numpad1") ? Id::Key_Numpad1
                                                                             : imageKey(key.toInt()));
            } else if (verb == QLatin1String("tab")) {
                bench.model.imageTypesModel()->setCurrentIndex(step.at(1).toInt());
            } else if (verb == QLatin1String("store")) {
                const Id key = imageKey(step.at(1).toInt());
                sub->setImage(key, step.at(2) == QLatin1String("custom") ? custom(picture)
                                   : step.at(2) == QLatin1String("black") ? black(step.at(3).toInt())
                                                                          : solid(step.at(3).toInt()));
            } else if (verb == QLatin1String("url")) {
                const QStringList path = step.at(1).split(QLatin1Char('/'));
                bench.model.imageEditModel()->setProperty(
                        "imageUrl", builtIn(qPrintable(path.at(0)), path.at(1).toInt()));
            } else if (verb == QLatin1String("submit")) {
                bench.model.imageEditModel()->submit();
            } else if (verb == QLatin1String("reset-edit")) {
                bench.model.resetImageEditModel();
            } else if (verb == QLatin1String("reset-images")) {
                bench.model.resetImages();
            } else if (verb == QLatin1String("show")) {
                bench.model.setProfileController(step.at(1) == QLatin1String("merlin") ? bench.controller(bench.merlin)
                                                                                       : nullptr);
            } else {
                QFAIL(qPrintable(steps.at(at)));
            }
        }
        QCOMPARE(log->lines, announced);
        QCOMPARE(::editUrl(bench.model).toString().section(QLatin1Char('/'), -2),
                 editUrl.isEmpty() ? QString() : editUrl);
        QCOMPARE(describe(sub->image(imageKey(3))), stored);
        // A picture reaches the profile only through a submission or reset.
        const bool writes = steps.contains(QStringLiteral("submit")) || steps.contains(QStringLiteral("reset-images"))
                            || !steps.filter(QRegularExpression("^store")).isEmpty();
        if (!writes)
            QCOMPARE(saved.count(), 0);
        if (bench.model.imageEditModel())
            QCOMPARE(bench.model.imageEditModel()->isReady(), !editUrl.isEmpty());
    }

    // The controller: the same one reads nothing anew; another profile's
    // pictures come with its change.
    void controllerAndProfile()
    {
        NumpadBench bench;
        const auto apc = bench.controller(bench.kestrel);
        bench.model.setProfileController(apc);
        bench.model.setSelectedKey(imageKey(3));
        bench.sub(bench.second)->setImage(imageKey(3), black(7));
        Log log(bench.model);
        bench.model.setProfileController(apc);
        QCOMPARE(log.lines, QStringList());

        bench.profiles->activate(bench.second->id());
        QCOMPARE(shownUrl(bench.model), builtIn("black", 7));
        QCOMPARE(bench.model.imageTypesModel()->currentIndex(), 2);

        // Without a controller a stray change only warns.
        bench.model.setProfileController(nullptr);
        QTest::ignoreMessage(QtWarningMsg, "Profile change without a controller, ignored.");
        bench.model.onProfileChanged();
        QVERIFY(!bench.model.imageModel());
    }

    // An imported picture applied with its crop; what a popup may still send
    // without a profile or key only warns.
    void submissions()
    {
        NumpadBench bench;
        const QUrl picture = NumpadBench::storedPicture(QStringLiteral("red.png"), Qt::red);
        bench.model.setProfileController(bench.controller(bench.kestrel));
        bench.model.setSelectedKey(imageKey(2));
        bench.model.imageTypesModel()->setCurrentIndex(0);
        auto *edit = qobject_cast<CustomImageEditModel *>(bench.model.imageEditModel());
        QVERIFY(edit);
        QVERIFY(!edit->isReady());
        QTest::ignoreMessage(QtWarningMsg, "Model is not ready to submit data.");
        edit->submit();
        edit->setImageUrl(picture);
        edit->setImageCropRect(QRectF(0.25, 0.25, 0.5, 0.5));
        QVERIFY(edit->isReady());
        edit->submit();
        QCOMPARE(describe(bench.sub(bench.first)->image(imageKey(2))), QStringLiteral("Custom red.png 0.25,0.25 0.5x0.5"));
        auto *shown = qobject_cast<CustomImageModel *>(bench.model.imageModel());
        QVERIFY(shown);
        QCOMPARE(shown->imageUrl(), picture);
        QCOMPARE(shown->imageCropRect(), QRectF(0.25, 0.25, 0.5, 0.5));

        // Idle, a tab still clicked, then Apply.
        bench.model.setSelectedKey(Id::Key_Numpad1);
        bench.model.imageTypesModel()->setCurrentIndex(1);
        QVERIFY(bench.model.imageEditModel());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("No numpad image key selected, picture not stored"));
        bench.model.imageEditModel()->submit();
        bench.model.setSelectedKey(imageKey(2));
        bench.model.setProfileController(nullptr);
        bench.model.imageTypesModel()->setCurrentIndex(2);
        QTest::ignoreMessage(QtWarningMsg, "Subproperty is not available, picture not stored.");
        bench.model.imageEditModel()->submit();
        bench.model.resetImages();
        bench.model.resetImageEditModel();
        QVERIFY(!bench.model.imageEditModel());
        QCOMPARE(describe(bench.sub(bench.first)->image(imageKey(2))), QStringLiteral("Custom red.png 0.25,0.25 0.5x0.5"));
    }

    // The image and edit models alone: signals, readiness and the images
    // they build.
    void imageAndEditModels()
    {
        CustomImageEditModel edit(std::make_shared<AssetsStorage::NumpadAssetsStorage>());
        QCOMPARE(edit.imageUrl(), QUrl());
        QCOMPARE(edit.imageCropRect(), QRectF(0, 0, 1, 1));
        QVERIFY(!edit.isReady());
        QVERIFY(edit.isCustom());
        QCOMPARE(edit.panelComponentUrl(), QUrl("qrc:/qt/qml/Nv/Numpad/qml/NumpadCustomImagePanelComponent.qml"));
        QCOMPARE(edit.imageComponentUrl(), QUrl("qrc:/qt/qml/Nv/Numpad/qml/NumpadCustomImage.qml"));
        const QUrl u = NumpadBench::storedPicture(QStringLiteral("u.png"), Qt::blue);
        const QUrl v = NumpadBench::storedPicture(QStringLiteral("v.png"), Qt::yellow);
        {
            CoreTest::SignalOrder order(&edit, true);
            edit.setImage(custom(QUrl()));
            QCOMPARE(order.names, QStringList());
            edit.setImage(custom(QUrl(), QRectF(0, 0, 0.5, 0.5)));
            QCOMPARE(order.names, QStringList{"imageCropRectChanged"});
            QVERIFY(!edit.isReady());
            QCOMPARE(describe(edit.image()), QStringLiteral("Custom  0,0 0.5x0.5"));
        }
        edit.setImage(custom(u, QRectF(0.1, 0.1, 0.5, 0.5)));
        QVERIFY(edit.isReady());
        {
            CoreTest::SignalOrder order(&edit, true);
            edit.setImageUrl(u);
            QCOMPARE(order.names, QStringList());
            edit.setImageUrl(v);
            QCOMPARE(order.names, (QStringList{"imageUrlChanged", "imageCropRectChanged"}));
            order.names.clear();
            edit.setImageUrl(QUrl());
            QCOMPARE(order.names, (QStringList{"imageUrlChanged", "isReadyChanged"}));
        }

        SolidImageEditModel solidEdit;
        QVERIFY(!solidEdit.isCustom());
        QCOMPARE(solidEdit.panelComponentUrl(), QUrl("qrc:/qt/qml/Nv/Numpad/qml/NumpadStaticImagePanelComponent.qml"));
        QCOMPARE(solidEdit.imageComponentUrl(), QUrl("qrc:/qt/qml/Nv/Numpad/qml/NumpadStaticImage.qml"));
        QCOMPARE(SolidImageModel().imageComponentUrl(), solidEdit.imageComponentUrl());
        QCOMPARE(BlackImageModel().imageComponentUrl(), BlackImageEditModel().imageComponentUrl());
        {
            CoreTest::SignalOrder order(&solidEdit, true);
            solidEdit.setImage(solid(4));
            solidEdit.setImage(solid(4));
            solidEdit.setImageUrl(builtIn("solid", 6));
            solidEdit.setImageUrl(builtIn("solid", 6));
            QCOMPARE(order.names, (QStringList{"imageUrlChanged", "isReadyChanged", "imageUrlChanged"}));
        }
        QCOMPARE(describe(solidEdit.image()), QStringLiteral("Solid 6.webp"));
        QSignalSpy submits(&solidEdit, &AbstractImageEditModel::submitRequested);
        solidEdit.submit();
        QCOMPARE(submits.count(), 1);

        CustomImageModel shown;
        {
            CoreTest::SignalOrder order(&shown);
            shown.setImage(custom(u, QRectF(0.2, 0, 0.5, 0.5)));
            shown.setImage(custom(u, QRectF(0, 0, 0.5, 0.5)));
            QCOMPARE(order.names, (QStringList{"imageUrlChanged", "imageCropRectChanged", "imageCropRectChanged"}));
        }

        // An edit model's picture list lives and goes with it.
        auto black = std::make_unique<BlackImageEditModel>();
        QPointer<StaticAssetsModel> list = black->assetsModel();
        QVERIFY(list);
        black.reset();
        QVERIFY(list.isNull());
    }

    void builtInLists()
    {
        SolidAssetsModel solidList;
        BlackAssetsModel blackList;
        QAbstractItemModelTester solidTester(&solidList, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester blackTester(&blackList, QAbstractItemModelTester::FailureReportingMode::QtTest);
        for (StaticAssetsModel *list : {static_cast<StaticAssetsModel *>(&solidList), static_cast<StaticAssetsModel *>(&blackList)}) {
            const char *kind = list == &solidList ? "solid" : "black";
            QCOMPARE(list->rowCount(), 64);
            for (int row = 0; row < 64; ++row) {
                const QModelIndex index = list->index(row);
                QCOMPARE(index.data(AssetsStorage::IAssetsModel::AssetUrlRole).toUrl(), builtIn(kind, row));
                QCOMPARE(index.data(AssetsStorage::IAssetsModel::PreviewUrlRole).toUrl(), builtIn(kind, row));
                QCOMPARE(index.data(AssetsStorage::IAssetsModel::IsRemovableRole), QVariant(false));
            }
        }
        QCOMPARE(solidList.assetRow(builtIn("solid", 3)), 3);
        QCOMPARE(blackList.assetRow(builtIn("solid", 3)), -1);
        QCOMPARE(solidList.assetRow(QUrl()), -1);
        QCOMPARE(SolidAssetsModel().assetRow(builtIn("solid", 63)), 63);

        // The pictures are ours, drawn at build time: 140 x 140 but one.
        for (int row : {0, 3, 51, 63}) {
            const QImage solidPicture(QStringLiteral(":/qt/qml/Nv/Style/assets/storage/numpad/solid/%1.webp").arg(row));
            const QImage blackPicture(QStringLiteral(":/qt/qml/Nv/Style/assets/storage/numpad/black/%1.webp").arg(row));
            QCOMPARE(solidPicture.size(), row == 51 ? QSize(150, 150) : QSize(140, 140));
            QCOMPARE(blackPicture.size(), QSize(140, 140));
        }

        // Numeric order on a folder of ours; a name that is no number is 0.
        QTemporaryDir folder;
        for (const char *name : {"10.webp", "2.webp", "1.webp", "x.webp"}) {
            QFile file(folder.filePath(QLatin1String(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QDir(folder.path()).mkdir(QStringLiteral("3.webp"));
        StaticAssetsModel numbered(folder.path());
        QAbstractItemModelTester numberedTester(&numbered, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QStringList names;
        for (int row = 0; row < numbered.rowCount(); ++row)
            names.append(numbered.index(row).data(AssetsStorage::IAssetsModel::AssetUrlRole).toUrl().fileName());
        QCOMPARE(names.mid(2), (QStringList{"2.webp", "10.webp"}));
        QCOMPARE(QSet<QString>(names.begin(), names.begin() + 2), (QSet<QString>{"1.webp", "x.webp"}));
        QVERIFY(numbered.index(0).data(AssetsStorage::IAssetsModel::AssetUrlRole).toUrl().toString().startsWith("qrc"));
        QTemporaryDir empty;
        QCOMPARE(StaticAssetsModel(empty.path()).rowCount(), 0);

        // No imported picture yet.
        QDir(AssetsStorage::NumpadAssetsStorage::storagePath()).removeRecursively();
        const auto storage = std::make_shared<AssetsStorage::NumpadAssetsStorage>();
        CustomAssetsModel imported(storage);
        QAbstractItemModelTester importedTester(&imported, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QTRY_VERIFY(storage->isReady());
        QCOMPARE(imported.rowCount(), 0);
    }

    // Which pictures QML is handed: the numpad store's and the built-in
    // ones; anything else an empty URL, one warning, the profile keeping it.
    void pictureUrls_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("shown");

        const QString store = AssetsStorage::NumpadAssetsStorage::storagePath();
        QTest::newRow("built-in") << builtIn("black", 5).toString() << true;
        QTest::newRow("store file") << QUrl::fromLocalFile(store + "/kept.png").toString() << true;
        QTest::newRow("file outside the store") << QUrl::fromLocalFile(QDir::tempPath() + "/outside.png").toString()
                                                << false;
        QTest::newRow(".. escape") << QStringLiteral("file://") + store + "/../escape.png" << false;
        QTest::newRow("built-in .. escape")
                << QStringLiteral("qrc:/qt/qml/Nv/Style/assets/storage/numpad/../media_dock/0.tvasset") << false;
        QTest::newRow("http") << QStringLiteral("http://example.org/picture.png") << false;
        QTest::newRow("empty") << QString() << true;
    }

    void pictureUrls()
    {
        QFETCH(QString, source);
        QFETCH(bool, shown);
        NumpadBench::storedPicture(QStringLiteral("kept.png"), Qt::gray);
        QFile outside(QDir::tempPath() + "/outside.png");
        QVERIFY(outside.open(QIODevice::WriteOnly));
        const auto removeOutside = qScopeGuard([&outside] { outside.remove(); });
        QFile escape(AssetsStorage::NumpadAssetsStorage::storagePath() + "/../escape.png");
        QVERIFY(escape.open(QIODevice::WriteOnly));

        NumpadBench bench;
        bench.model.setProfileController(bench.controller(bench.kestrel));
        const auto sub = bench.sub(bench.first);
        const QUrl url(source);
        sub->setImage(imageKey(1), custom(url));
        Warnings warnings;
        bench.model.setSelectedKey(imageKey(1));
        QCOMPARE(shownUrl(bench.model), shown ? url : QUrl());
        QCOMPARE(editUrl(bench.model), shown ? url : QUrl());
        // The image and the edit model both show it: one warning.
        QCOMPARE(Warnings::counted, shown ? 0 : 1);
        QCOMPARE(std::get<Profiles::Numpad::CustomImage>(sub->image(imageKey(1)).impl).source, url);
        QCOMPARE(bench.model.imageEditModel()->isReady(), shown && !url.isEmpty());
        // QML's own writes pass the same test.
        SolidImageEditModel edit;
        edit.setImageUrl(url);
        QCOMPARE(edit.imageUrl(), shown ? url : QUrl());
        QCOMPARE(Warnings::counted, shown ? 0 : 1);
    }
};

QTEST_GUILESS_MAIN(TestNumpadModels)
#include "tst_numpad_models.moc"
