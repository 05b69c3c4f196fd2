import QtQuick
import QtTest
import Nv.QmlEnums

// When the menu opens and closes: the 500 ms hover wait, the flags' moments,
// the two resting widths and what hovering may open in each.
DevicesMenuCase {
    id: testCase

    name: "DevicesMenuStates"

    // The moments at which the menu's flags and width changed.
    property var events: []
    property real since: 0

    Connections {
        id: recorder

        target: null
        ignoreUnknownSignals: true

        function onExpandedChanged() {
            testCase.record("expanded " + recorder.target.expanded)
        }
        function onCollapsedChanged() {
            testCase.record("collapsed " + recorder.target.collapsed + " width " + Math.round(recorder.target.width))
        }
    }

    // A started animation counts from the animation clock's last frame, not
    // from the moment it starts, so it may end up to a couple of frames early
    // by the wall clock; a shortened animation ends far earlier than this.
    readonly property int fullAnimation: 260 - 2 * 17

    function record(what) {
        events.push({ what: what, at: Date.now() - since })
    }

    function watch(menu) {
        events = []
        since = Date.now()
        recorder.target = menu
    }

    function cleanup() {
        recorder.target = null
        bench.reset()
    }


    function test_restingStates_data() {
        return [
            { tag: "hidden", settingsMode: false, width: 0, icon: 0, subscreenIcon: 0 },
            { tag: "minimized", settingsMode: true, width: 96, icon: 1, subscreenIcon: 1 },
        ]
    }

    // Created straight into the resting state the mode picks, unanimated,
    // and swapped at once when the mode changes.
    function test_restingStates(data) {
        const keyboard = addDevice("Kestrel", DeviceType.Keyboard, [DeviceSubscreen.Illumination])
        bench.activate(keyboard.id, DeviceType.Keyboard)
        const menu = createMenu({ deviceSettingsMode: data.settingsMode })
        const check = (width, icon, subscreenIcon, what) => {
            compare(menu.width, width, what + " width")
            compare(findByName(menu, "minimizedDeviceIcon").opacity, icon, what + " device icon")
            compare(findByName(menu, "subscreenIcon").opacity, subscreenIcon, what + " sub-screen icon")
            compare(menu.expanded, false, what + " expanded")
            compare(menu.collapsed, true, what + " collapsed")
        }
        check(data.width, data.icon, data.subscreenIcon, "created")
        menu.deviceSettingsMode = !data.settingsMode
        check(96 - data.width, 1 - data.icon, 1 - data.subscreenIcon, "swapped")
        verify(!findByName(menu, "devicesMenuShadow").visible, "no shadow at rest")
    }

    // A hover shorter than 500 ms leaves no trace, and the next one waits
    // its full 500 ms again.
    function test_shortHoverThenFullWait() {
        const menu = createMenu()
        watch(menu)
        menu.externallyExpanded = true
        let seen = null
        probeAfter(300, () => {
            seen = { expanded: menu.expanded, collapsed: menu.collapsed, width: menu.width }
            menu.externallyExpanded = false
        })
        compare(seen, { expanded: false, collapsed: true, width: 0 })
        compare(events.length, 0, "no flag moved")

        since = Date.now()
        menu.externallyExpanded = true
        tryCompare(menu, "expanded", true, 5000)
        const waited = Date.now() - since
        verify(waited >= 495, `the second hover waited ${waited} ms`)
    }

    // `expanded` at the timer and at the collapse's start; `collapsed` when
    // each animation ends, with the width at its end.
    function test_flagsFollowTheAnimations() {
        const menu = createMenu()
        watch(menu)
        menu.externallyExpanded = true
        tryCompare(menu, "collapsed", false, 5000)
        compare(events.map(e => e.what), ["expanded true", "collapsed false width 288"])
        const opened = events[1].at - events[0].at
        verify(opened >= fullAnimation, `collapsed turned false ${opened} ms after expanded`)
        verify(findByName(menu, "devicesMenuShadow").visible, "shadow while expanded")

        watch(menu)
        menu.externallyExpanded = false
        compare(menu.expanded, false, "expanded false at the collapse's start")
        tryCompare(menu, "collapsed", true, 5000)
        compare(events.map(e => e.what), ["expanded false", "collapsed true width 0"])
        const closed = events[1].at - events[0].at
        verify(closed >= fullAnimation, `collapsed turned true ${closed} ms after the collapse began`)
        tryVerify(() => !findByName(menu, "devicesMenuShadow").visible, 3000, "shadow faded out")
    }

    // Leaving while the menu opens turns it round at once, from where it
    // stands, over a full 260 ms.
    function test_leavingMidExpansionReverses() {
        const menu = createMenu()
        // Left in the frame of one of the opening's steps short of its end:
        // a wait for a width could find the opening over on a busy machine,
        // and a leave between frames would start the collapse's clock at
        // the frame before it. An opening that ends in one step (a machine
        // that drew no frame meanwhile) is let end and tried again.
        let widthAtLeave = 0
        let openingAtLeave = false
        const leaveMidway = () => {
            if (menu.width <= 0 || menu.width >= 288)
                return
            menu.widthChanged.disconnect(leaveMidway)
            openingAtLeave = menu.expanded && menu.collapsed
            watch(menu)
            widthAtLeave = menu.width
            menu.externallyExpanded = false
        }
        for (let attempt = 0; attempt < 5 && widthAtLeave === 0; ++attempt) {
            menu.widthChanged.connect(leaveMidway)
            menu.externallyExpanded = true
            tryVerify(() => widthAtLeave > 0 || !menu.collapsed, 5000, "opening")
            if (widthAtLeave === 0) {
                menu.widthChanged.disconnect(leaveMidway)
                menu.externallyExpanded = false
                tryCompare(menu, "collapsed", true, 5000)
            }
        }
        verify(widthAtLeave > 0, "left while the menu opened")
        verify(openingAtLeave, "still opening")
        compare(menu.expanded, false)
        let widest = widthAtLeave
        const onWidth = () => { widest = Math.max(widest, menu.width) }
        menu.widthChanged.connect(onWidth)
        tryCompare(menu, "collapsed", true, 5000)
        menu.widthChanged.disconnect(onWidth)
        // The first two come in the same instant, in either order.
        compare(events.slice(0, 2).map(e => e.what).sort(),
                ["collapsed false width " + Math.round(widthAtLeave), "expanded false"])
        compare(events.length, 3)
        compare(events[2].what, "collapsed true width 0")
        verify(widest <= widthAtLeave + 1, `the width went on to ${widest} after leaving at ${widthAtLeave}`)
        const took = events[2].at - events[0].at
        verify(took >= fullAnimation, `the collapse took ${took} ms`)
    }

    // Hidden: the pointer over the menu's place opens nothing; only the
    // side bar's request does.
    function test_hiddenOpensOnlyExternally() {
        const menu = createMenu()
        addDevice("Kestrel", DeviceType.Keyboard, [DeviceSubscreen.Illumination])
        mouseMove(testCase, 0, 40)
        mouseMove(testCase, 1, 200)
        probeAfter(700, () => compare(menu.expanded, false, "hover of the hidden menu"))
        expandExternally(menu)
    }

    // Minimized: the sub-screen icons never open the menu, the top strip
    // does after 500 ms; leaving collapses back to 96.
    function test_minimizedOpensFromTheTopStrip() {
        const keyboard = addDevice("Kestrel", DeviceType.Keyboard,
                                   [DeviceSubscreen.Illumination, DeviceSubscreen.KeyBindings])
        bench.activate(keyboard.id, DeviceType.Keyboard)
        const menu = createMenu({ deviceSettingsMode: true })
        mouseMove(menu, 48, 80 + 28)
        mouseMove(menu, 48, 80 + 56 + 28)
        probeAfter(700, () => compare(menu.expanded, false, "hover of the sub-screen icons"))

        const hovered = Date.now()
        mouseMove(menu, 48, 40)
        tryCompare(menu, "expanded", true, 5000)
        verify(Date.now() - hovered >= 495, "the top strip waited 500 ms")
        tryCompare(menu, "collapsed", false, 5000)
        compare(menu.width, 288)
        // The whole open menu holds it now.
        mouseMove(menu, 200, 300)
        compare(menu.expanded, true)
        park()
        compare(menu.expanded, false, "collapses the moment the pointer leaves")
        tryCompare(menu, "collapsed", true, 5000)
        compare(menu.width, 96)
    }

    // The pointer moving between the side bar's list and the open menu
    // keeps it open; disabling it closes it, yet the request still opens it.
    function test_handOverAndDisabling() {
        const menu = createMenu()
        expandExternally(menu)
        mouseMove(menu, 100, 200)
        menu.externallyExpanded = false
        compare(menu.expanded, true, "held by the pointer")
        menu.externallyExpanded = true
        park()
        compare(menu.expanded, true, "held by the request")
        menu.externallyExpanded = false
        compare(menu.expanded, false)
        tryCompare(menu, "collapsed", true, 5000)

        mouseMove(menu, 0, 0)
        expandExternally(menu)
        mouseMove(menu, 100, 200)
        menu.externallyExpanded = false
        menu.enabled = false
        compare(menu.expanded, false, "disabled while hovered")
        tryCompare(menu, "collapsed", true, 5000)
        expandExternally(menu)
    }

    // The mode switched while a collapse plays cuts it off, and the menu
    // still reports itself collapsed, at the new mode's width.
    function test_modeChangeDuringCollapse() {
        const keyboard = addDevice("Kestrel", DeviceType.Keyboard, [DeviceSubscreen.Illumination])
        bench.activate(keyboard.id, DeviceType.Keyboard)
        const menu = createMenu()
        expandExternally(menu)
        menu.externallyExpanded = false
        compare(menu.collapsed, false, "collapsing")
        menu.deviceSettingsMode = true
        compare(menu.collapsed, true)
        compare(menu.width, 96)
        compare(findByName(menu, "minimizedDeviceIcon").opacity, 1)

        // Switched while open: nothing moves until the collapse, which
        // lands in the new mode's state.
        expandExternally(menu)
        menu.deviceSettingsMode = false
        compare(menu.width, 288)
        menu.externallyExpanded = false
        tryCompare(menu, "collapsed", true, 5000)
        compare(menu.width, 0)
    }
}
