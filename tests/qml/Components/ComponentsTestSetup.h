#pragma once

#include "qml/common/QmlTestSetup.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <QVariantList>

#include <memory>

class QQmlEngine;
class QTranslator;

namespace AssetsStorage {
class AssetsModel;
class NumpadAssetsStorage;
} // namespace AssetsStorage

namespace TestBench {

// The bench of the components' QML tests: the fake assets models as QML
// types (module "Tavrin.TestBench"), a real store's assets model, pictures
// drawn for the tests, Ui::ComboBoxModel lists, the module's type list, and
// the warnings logged while a test runs.
class ComponentsTestSetup : public QmlTestSetup
{
    Q_OBJECT
    Q_PROPERTY(QString grabsDir READ grabsDir CONSTANT)
    Q_PROPERTY(QString galleryPath READ galleryPath CONSTANT)
    Q_PROPERTY(QString fileDialogGalleryPath READ fileDialogGalleryPath CONSTANT)

public:
    explicit ComponentsTestSetup(QObject *parent = nullptr);
    ~ComponentsTestSetup() override;

    [[nodiscard]] QString grabsDir() const;
    [[nodiscard]] QString galleryPath() const;
    [[nodiscard]] QString fileDialogGalleryPath() const;

    // The type names of the module's qmldir, in its order.
    Q_INVOKABLE QStringList moduleTypes() const;

    // A PNG of `size` split into four quadrants: top left, top right, bottom
    // left, bottom right in these colours; its file URL.
    Q_INVOKABLE QUrl quadrantsPicture(const QString &name, int width, int height, const QColor &topLeft,
                                      const QColor &topRight, const QColor &bottomLeft, const QColor &bottomRight);
    // The same picture as a camera's JPEG: its pixels stored turned back by
    // the Exif `orientation` it carries, so that shown as that says it is
    // the quadrants of `width` x `height` upright.
    Q_INVOKABLE QUrl orientedQuadrantsPicture(const QString &name, int width, int height, int orientation,
                                              const QColor &topLeft, const QColor &topRight,
                                              const QColor &bottomLeft, const QColor &bottomRight);

    // A choice list of entries {value, name, icon, enabled}; it lives as long
    // as the bench.
    Q_INVOKABLE QObject *comboBoxModel(const QVariantList &entries);
    // Replaces the entries of such a list, as a model reset.
    Q_INVOKABLE void resetComboBoxModel(QObject *model, const QVariantList &entries);

    // The numpad store's assets model over a fresh empty folder; the one
    // made before goes away. Ready once its store has loaded.
    Q_INVOKABLE QObject *storeAssetsModel();
    Q_INVOKABLE bool storeReady() const;

    // A fresh home folder, made the process's HOME, holding `entries`: a
    // name ending with "/" a folder, any other an empty file, "a/b" inside
    // "a". Its path, without a trailing slash.
    Q_INVOKABLE QString makeHome(const QStringList &entries);
    Q_INVOKABLE bool removeFolder(const QString &path);
    // A fresh folder in the home folder holding `count` empty files,
    // "f000000.txt" on; its path.
    Q_INVOKABLE QString makeLargeFolder(int count);
    // The file dialogs read every folder but `path`, which cannot be read,
    // as for a user without the right to; an empty path reads them all.
    Q_INVOKABLE void refuseReading(const QString &path);

    // Installs the catalogue of `language` ("de", "fr", "en"; "" for none)
    // and retranslates the engine; false when it does not load.
    Q_INVOKABLE bool useLanguage(const QString &language);

    // Warning and critical messages logged since the last clearMessages(),
    // which starts the recording.
    Q_INVOKABLE void clearMessages();
    Q_INVOKABLE QStringList warnings() const;
    Q_INVOKABLE int countMessages(const QString &pattern) const;
    // The graphics driver's libraries this process has mapped.
    Q_INVOKABLE QStringList driverLibraries() const;

public Q_SLOTS:
    void applicationAvailable();
    void qmlEngineAvailable(QQmlEngine *engine);

private:
    QTemporaryDir m_pictures;
    QQmlEngine *m_engine = nullptr;
    std::unique_ptr<QTranslator> m_translator;
    std::unique_ptr<QTemporaryDir> m_storeDir;
    std::unique_ptr<QTemporaryDir> m_home;
    std::shared_ptr<AssetsStorage::NumpadAssetsStorage> m_store;
    std::unique_ptr<AssetsStorage::AssetsModel> m_storeModel;
};

} // namespace TestBench
