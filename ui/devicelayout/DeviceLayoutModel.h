#pragma once

#include "devices/abstraction/DeviceController.h"
#include "devices/abstraction/LayoutUtils.h"
#include "translations/ITranslatable.h"

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QUrl>

#include <memory>

namespace Ui::DeviceLayout {

// One image of a device picture, where its top-left corner lies and its
// natural size, so that a view can draw it at the size it shows it.
class ModuleImage
{
    Q_GADGET
    Q_PROPERTY(QUrl source READ source CONSTANT FINAL)
    Q_PROPERTY(QPoint topLeft READ topLeft CONSTANT FINAL)
    Q_PROPERTY(QSize size READ size CONSTANT FINAL)

public:
    ModuleImage() = default;
    ModuleImage(const QUrl &source, const QPoint &topLeft, const QSize &size = {})
        : m_source(source)
        , m_topLeft(topLeft)
        , m_size(size)
    {
    }

    [[nodiscard]] QUrl source() const { return m_source; }
    [[nodiscard]] QPoint topLeft() const { return m_topLeft; }
    [[nodiscard]] QSize size() const { return m_size; }

    // The size follows from the source.
    friend bool operator==(const ModuleImage &a, const ModuleImage &b)
    {
        return a.m_source == b.m_source && a.m_topLeft == b.m_topLeft;
    }

private:
    QUrl m_source;
    QPoint m_topLeft;
    QSize m_size;
};

using KeyShape = DeviceProtocol::KeyShape;

// The picture of one device as the screens draw it: its images, their
// bounds, the shape of every key and LED and the view each key is drawn on.
// The layout utility computes it; the model keeps it and announces only what
// changed, in the order images, bounds, view icons, keys. It never keeps a
// device alive: once the device is gone the picture is empty.
class DeviceLayoutModel : public Translator::ITranslatable<QObject>
{
    Q_OBJECT
    Q_PROPERTY(QList<Ui::DeviceLayout::ModuleImage> images READ images NOTIFY imagesChanged FINAL)
    Q_PROPERTY(QRect boundingRect READ boundingRect NOTIFY boundingRectChanged FINAL)

public:
    DeviceLayoutModel();
    ~DeviceLayoutModel() override;

    // Purpose codes: 0, 4 and 5 the default picture, 1 custom lighting, 2 key
    // binding, 3 media dock. A device without a layout gets the empty
    // picture (warned); so does an empty pointer.
    void setLayout(const DeviceControllerPtr &device, int purposeCode, DeviceProtocol::DeviceLayout::ViewType view);
    void resetLayout();

    [[nodiscard]] QList<ModuleImage> images() const;
    [[nodiscard]] QRect boundingRect() const;
    [[nodiscard]] QHash<DeviceKey::Id, KeyShape> keys() const;
    [[nodiscard]] QHash<DeviceProtocol::DeviceLayout::ViewType, QUrl> viewTypeIcons() const;
    // Default for a key the picture does not place on a view.
    [[nodiscard]] DeviceProtocol::DeviceLayout::ViewType viewTypeForKey(DeviceKey::Id key) const;

    // Shapes equal as the model compares them: coordinates under Qt's fuzzy
    // comparison, path data and mask sources exactly.
    [[nodiscard]] static bool sameKeys(const QHash<DeviceKey::Id, KeyShape> &a, const QHash<DeviceKey::Id, KeyShape> &b);

signals:
    void imagesChanged();
    void viewTypeIconsChanged();
    void boundingRectChanged();
    void layoutChanged();

protected:
    void retranslate() override;

private:
    void update(bool rebuild);

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui::DeviceLayout

Q_DECLARE_METATYPE(Ui::DeviceLayout::ModuleImage)
