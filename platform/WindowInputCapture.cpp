#include "platform/WindowInputCapture.h"

#include "foundation/Logging.h"

#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <cstdlib>

NV_STATIC_LOGGING_CATEGORY(lcWindowInput, "platform.window_input_capture")

namespace Platform {

namespace {

const QHash<int, int> &qtKeyTable()
{
    static const QHash<int, int> table = [] {
        QHash<int, int> t{
            {Qt::Key_Backspace, 0x08}, {Qt::Key_Tab, 0x09},        {Qt::Key_Backtab, 0x09},
            {Qt::Key_Return, 0x0D},    {Qt::Key_Enter, NumpadEnterVirtualKey}, {Qt::Key_Pause, 0x13},
            {Qt::Key_CapsLock, 0x14},  {Qt::Key_Escape, 0x1B},     {Qt::Key_Space, 0x20},
            {Qt::Key_PageUp, 0x21},    {Qt::Key_PageDown, 0x22},   {Qt::Key_End, 0x23},
            {Qt::Key_Home, 0x24},      {Qt::Key_Left, 0x25},       {Qt::Key_Up, 0x26},
            {Qt::Key_Right, 0x27},     {Qt::Key_Down, 0x28},       {Qt::Key_Print, 0x2C},
            {Qt::Key_Insert, 0x2D},    {Qt::Key_Delete, 0x2E},     {Qt::Key_Meta, 0x5B},
            {Qt::Key_Menu, 0x5D},      {Qt::Key_NumLock, 0x90},    {Qt::Key_ScrollLock, 0x91},
            {Qt::Key_Shift, 0xA0},     {Qt::Key_Control, 0xA2},    {Qt::Key_Alt, 0xA4},
            {Qt::Key_AltGr, 0xA5},     {Qt::Key_Back, 0xA6},       {Qt::Key_Forward, 0xA7},
            {Qt::Key_Refresh, 0xA8},   {Qt::Key_Stop, 0xA9},       {Qt::Key_VolumeMute, 0xAD},
            {Qt::Key_VolumeDown, 0xAE}, {Qt::Key_VolumeUp, 0xAF},  {Qt::Key_MediaNext, 0xB0},
            {Qt::Key_MediaPrevious, 0xB1}, {Qt::Key_MediaStop, 0xB2}, {Qt::Key_MediaPlay, 0xB3},
            {Qt::Key_MediaTogglePlayPause, 0xB3}, {Qt::Key_MediaPause, 0xB3}, {Qt::Key_Semicolon, 0xBA},
            {Qt::Key_Equal, 0xBB},     {Qt::Key_Comma, 0xBC},      {Qt::Key_Minus, 0xBD},
            {Qt::Key_Period, 0xBE},    {Qt::Key_Slash, 0xBF},      {Qt::Key_QuoteLeft, 0xC0},
            {Qt::Key_BracketLeft, 0xDB}, {Qt::Key_Backslash, 0xDC}, {Qt::Key_BracketRight, 0xDD},
            {Qt::Key_Apostrophe, 0xDE}, {Qt::Key_Less, 0xE2},
        };
        for (int i = 0; i < 10; ++i)
            t.insert(Qt::Key_0 + i, 0x30 + i);
        for (int i = 0; i < 26; ++i)
            t.insert(Qt::Key_A + i, 0x41 + i);
        for (int i = 0; i < 24; ++i)
            t.insert(Qt::Key_F1 + i, 0x70 + i);
        return t;
    }();
    return table;
}

// The keypad's keys whatever NumLock.
const QHash<int, int> &keypadTable()
{
    static const QHash<int, int> table = [] {
        QHash<int, int> t{
            {Qt::Key_Insert, 0x60}, {Qt::Key_End, 0x61},      {Qt::Key_Down, 0x62},  {Qt::Key_PageDown, 0x63},
            {Qt::Key_Left, 0x64},   {Qt::Key_Clear, 0x65},    {Qt::Key_Right, 0x66}, {Qt::Key_Home, 0x67},
            {Qt::Key_Up, 0x68},     {Qt::Key_PageUp, 0x69},   {Qt::Key_Asterisk, 0x6A}, {Qt::Key_Plus, 0x6B},
            {Qt::Key_Comma, 0x6C},  {Qt::Key_Minus, 0x6D},    {Qt::Key_Period, 0x6E}, {Qt::Key_Delete, 0x6E},
            {Qt::Key_Slash, 0x6F},
        };
        for (int i = 0; i < 10; ++i)
            t.insert(Qt::Key_0 + i, 0x60 + i);
        return t;
    }();
    return table;
}

// X11's and Wayland's scan codes are the kernel's keycodes, 8 up, whatever
// the layout; other platforms (offscreen) tell the key only.
bool platformTellsPlaces()
{
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
}

} // namespace

WindowInputCapture::WindowInputCapture(QObject *parent)
    : WindowInputCapture(platformTellsPlaces(), parent)
{
}

WindowInputCapture::WindowInputCapture(bool places, QObject *parent)
    : IInputCapture(parent)
    , m_places(places)
{
}

WindowInputCapture::~WindowInputCapture()
{
    m_keyboard = false;
    m_mouse = false;
    updateFilter();
}

int WindowInputCapture::virtualKeyFromQtKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (modifiers.testFlag(Qt::KeypadModifier)) {
        if (const int code = keypadTable().value(key, 0))
            return code;
    }
    return qtKeyTable().value(key, 0);
}

bool WindowInputCapture::install(Device device)
{
    if (!QCoreApplication::instance())
        return false;
    static bool told = false;
    if (!std::exchange(told, true))
        qCInfo(lcWindowInput) << "No X11 display: macros record only the input to the program's windows";
    (device == Device::Keyboard ? m_keyboard : m_mouse) = true;
    updateFilter();
    return true;
}

void WindowInputCapture::remove(Device device)
{
    (device == Device::Keyboard ? m_keyboard : m_mouse) = false;
    if (device == Device::Mouse)
        m_wheelRest = {};
    updateFilter();
}

bool WindowInputCapture::isInstalled(Device device) const
{
    return device == Device::Keyboard ? m_keyboard : m_mouse;
}

void WindowInputCapture::updateFilter()
{
    const bool wanted = m_keyboard || m_mouse;
    if (wanted == m_filtering || !QCoreApplication::instance())
        return;
    m_filtering = wanted;
    if (wanted)
        QCoreApplication::instance()->installEventFilter(this);
    else
        QCoreApplication::instance()->removeEventFilter(this);
}

bool WindowInputCapture::eventFilter(QObject *watched, QEvent *event)
{
    // A window hands its events on to its items and widgets: only the
    // window's own copy counts.
    if (!watched->isWindowType())
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        if (!m_keyboard)
            break;
        const auto *key = static_cast<const QKeyEvent *>(event);
        // A held key is one press and one release: the repeats the client
        // makes of it on Wayland are not keystrokes.
        if (key->isAutoRepeat())
            break;
        int code = 0;
        if (m_places) {
            code = virtualKeyFromKeyPosition(int(key->nativeScanCode()) - 8);
        } else {
            code = virtualKeyFromKeysym(key->nativeVirtualKey());
            if (code == 0)
                code = virtualKeyFromQtKey(key->key(), key->modifiers());
        }
        emit keyEvent(code, event->type() == QEvent::KeyPress);
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
        if (!m_mouse)
            break;
        const auto *mouse = static_cast<const QMouseEvent *>(event);
        const Qt::MouseButton button = mouse->button();
        if (button == Qt::LeftButton || button == Qt::RightButton || button == Qt::MiddleButton
            || button == Qt::BackButton || button == Qt::ForwardButton)
            emit buttonEvent(button, event->type() == QEvent::MouseButtonPress,
                             mouse->globalPosition().toPoint());
        break;
    }
    case QEvent::Wheel: {
        if (!m_mouse)
            break;
        // A fine wheel or a touchpad tells parts of a notch: steps of 120,
        // as the notches of a plain wheel come.
        m_wheelRest += static_cast<const QWheelEvent *>(event)->angleDelta();
        constexpr int step = QWheelEvent::DefaultDeltasPerStep;
        for (int *rest : {&m_wheelRest.rx(), &m_wheelRest.ry()}) {
            while (std::abs(*rest) >= step) {
                *rest -= *rest > 0 ? step : -step;
                emit wheelStep();
            }
        }
        break;
    }
    default:
        break;
    }
    return false;
}

} // namespace Platform
