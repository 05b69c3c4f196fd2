#pragma once

#include "profiles/properties/numpad/NumpadImage.h"
#include "ui/numpad/NumpadAssetsModels.h"

#include <QObject>
#include <QRectF>
#include <QUrl>

#include <memory>

class QLoggingCategory;

namespace Ui::Numpad {

// What a key button draws: one kind of picture, named by the QML view that
// shows it. Pictures a profile names reach QML only when the numpad store
// would read them (a built-in picture or a file inside the store); another
// source shows as an empty URL, with one warning, and the profile keeps it.
class AbstractImageModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QUrl imageComponentUrl READ imageComponentUrl CONSTANT FINAL)

public:
    using QObject::QObject;
    ~AbstractImageModel() override;

    [[nodiscard]] virtual QUrl imageComponentUrl() const = 0;
    [[nodiscard]] virtual ::Profiles::Numpad::ImageType imageType() const = 0;
    // Only with an image of the model's own kind.
    virtual void setImage(const ::Profiles::Numpad::Image &image) = 0;

protected:
    [[nodiscard]] virtual const QLoggingCategory &category() const = 0;
    // The source as QML may load it: empty unless the numpad store admits it.
    [[nodiscard]] QUrl admitted(const QUrl &source) const;
    void checkType(const ::Profiles::Numpad::Image &image) const;
};

// A built-in picture, solid or black.
class StaticImageModel : public AbstractImageModel
{
    Q_OBJECT
    Q_PROPERTY(QUrl imageUrl READ imageUrl NOTIFY imageUrlChanged FINAL)

public:
    explicit StaticImageModel(QObject *parent = nullptr);
    ~StaticImageModel() override;

    [[nodiscard]] QUrl imageComponentUrl() const override;
    [[nodiscard]] QUrl imageUrl() const;

signals:
    void imageUrlChanged(QUrl url);

protected:
    void storeUrl(const QUrl &url);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

class BlackImageModel : public StaticImageModel
{
    Q_OBJECT

public:
    explicit BlackImageModel(QObject *parent = nullptr);
    ~BlackImageModel() override;

    [[nodiscard]] ::Profiles::Numpad::ImageType imageType() const override;
    void setImage(const ::Profiles::Numpad::Image &image) override;

protected:
    [[nodiscard]] const QLoggingCategory &category() const override;
};

class SolidImageModel : public StaticImageModel
{
    Q_OBJECT

public:
    explicit SolidImageModel(QObject *parent = nullptr);
    ~SolidImageModel() override;

    [[nodiscard]] ::Profiles::Numpad::ImageType imageType() const override;
    void setImage(const ::Profiles::Numpad::Image &image) override;

protected:
    [[nodiscard]] const QLoggingCategory &category() const override;
};

// An imported picture with its crop (fractions of its size).
class CustomImageModel : public AbstractImageModel
{
    Q_OBJECT
    Q_PROPERTY(QUrl imageUrl READ imageUrl NOTIFY imageUrlChanged FINAL)
    Q_PROPERTY(QRectF imageCropRect READ imageCropRect NOTIFY imageCropRectChanged FINAL)

public:
    explicit CustomImageModel(QObject *parent = nullptr);
    ~CustomImageModel() override;

    [[nodiscard]] QUrl imageComponentUrl() const override;
    [[nodiscard]] ::Profiles::Numpad::ImageType imageType() const override;
    void setImage(const ::Profiles::Numpad::Image &image) override;

    [[nodiscard]] QUrl imageUrl() const;
    [[nodiscard]] QRectF imageCropRect() const;

signals:
    void imageUrlChanged(QUrl url);
    void imageCropRectChanged(QRectF rect);

protected:
    [[nodiscard]] const QLoggingCategory &category() const override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// The picture being chosen in the image popup: ready exactly while it names
// a picture; `submit` asks the owner to store it.
class AbstractImageEditModel : public AbstractImageModel
{
    Q_OBJECT
    Q_PROPERTY(QUrl panelComponentUrl READ panelComponentUrl CONSTANT FINAL)
    Q_PROPERTY(bool isCustom READ isCustom CONSTANT FINAL)
    Q_PROPERTY(bool isReady READ isReady NOTIFY isReadyChanged FINAL)

public:
    explicit AbstractImageEditModel(QObject *parent = nullptr);
    ~AbstractImageEditModel() override;

    [[nodiscard]] virtual QUrl panelComponentUrl() const = 0;
    // A fresh image of the current state, ready or not.
    [[nodiscard]] virtual ::Profiles::Numpad::Image image() const = 0;

    [[nodiscard]] bool isCustom() const;
    [[nodiscard]] bool isReady() const;

    // Ignored with a warning while not ready.
    Q_INVOKABLE void submit();

signals:
    void submitRequested();
    void isReadyChanged(bool ready);

protected:
    bool setReady(bool ready);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

class StaticImageEditModel : public AbstractImageEditModel
{
    Q_OBJECT
    Q_PROPERTY(Ui::Numpad::StaticAssetsModel *assetsModel READ assetsModel CONSTANT FINAL)
    Q_PROPERTY(QUrl imageUrl READ imageUrl WRITE setImageUrl NOTIFY imageUrlChanged FINAL)

public:
    explicit StaticImageEditModel(QObject *parent = nullptr);
    ~StaticImageEditModel() override;

    [[nodiscard]] QUrl imageComponentUrl() const override;
    [[nodiscard]] QUrl panelComponentUrl() const override;
    [[nodiscard]] virtual StaticAssetsModel *assetsModel() const = 0;

    [[nodiscard]] QUrl imageUrl() const;
    void setImageUrl(const QUrl &url);

signals:
    void imageUrlChanged(QUrl url);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

class BlackImageEditModel : public StaticImageEditModel
{
    Q_OBJECT

public:
    explicit BlackImageEditModel(QObject *parent = nullptr);
    ~BlackImageEditModel() override;

    [[nodiscard]] ::Profiles::Numpad::ImageType imageType() const override;
    void setImage(const ::Profiles::Numpad::Image &image) override;
    [[nodiscard]] ::Profiles::Numpad::Image image() const override;
    [[nodiscard]] StaticAssetsModel *assetsModel() const override;

protected:
    [[nodiscard]] const QLoggingCategory &category() const override;

private:
    std::unique_ptr<BlackAssetsModel> m_assets;
};

class SolidImageEditModel : public StaticImageEditModel
{
    Q_OBJECT

public:
    explicit SolidImageEditModel(QObject *parent = nullptr);
    ~SolidImageEditModel() override;

    [[nodiscard]] ::Profiles::Numpad::ImageType imageType() const override;
    void setImage(const ::Profiles::Numpad::Image &image) override;
    [[nodiscard]] ::Profiles::Numpad::Image image() const override;
    [[nodiscard]] StaticAssetsModel *assetsModel() const override;

protected:
    [[nodiscard]] const QLoggingCategory &category() const override;

private:
    std::unique_ptr<SolidAssetsModel> m_assets;
};

// An imported picture: another picture starts from its whole area.
class CustomImageEditModel : public AbstractImageEditModel
{
    Q_OBJECT
    Q_PROPERTY(Ui::Numpad::CustomAssetsModel *assetsModel READ assetsModel CONSTANT FINAL)
    Q_PROPERTY(QUrl imageUrl READ imageUrl WRITE setImageUrl NOTIFY imageUrlChanged FINAL)
    Q_PROPERTY(QRectF imageCropRect READ imageCropRect WRITE setImageCropRect NOTIFY imageCropRectChanged FINAL)

public:
    CustomImageEditModel(const std::shared_ptr<AssetsStorage::IAssetsStorage> &storage, QObject *parent = nullptr);
    ~CustomImageEditModel() override;

    [[nodiscard]] QUrl imageComponentUrl() const override;
    [[nodiscard]] ::Profiles::Numpad::ImageType imageType() const override;
    void setImage(const ::Profiles::Numpad::Image &image) override;
    [[nodiscard]] QUrl panelComponentUrl() const override;
    [[nodiscard]] ::Profiles::Numpad::Image image() const override;

    [[nodiscard]] CustomAssetsModel *assetsModel() const;
    [[nodiscard]] QUrl imageUrl() const;
    void setImageUrl(const QUrl &url);
    [[nodiscard]] QRectF imageCropRect() const;
    void setImageCropRect(const QRectF &rect);

signals:
    void imageUrlChanged(QUrl url);
    void imageCropRectChanged(QRectF rect);

protected:
    [[nodiscard]] const QLoggingCategory &category() const override;

private:
    bool storeUrl(const QUrl &url);

    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui::Numpad
