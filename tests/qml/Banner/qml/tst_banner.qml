import QtQuick
import QtTest
import Nv.Banner 1.0
import Nv.Style 1.0

// The banner at 1272 x 216 over the bench's real model: nothing to show,
// one banner, the first to come without a fade, two with their arrows, a
// banner of another shape, a change while the last one still fades,
// pictures far larger than the banner; the pointer holding the switching,
// also when the view goes under it; what a click opens.
BannerCase {
    id: testCase

    name: "Banner"

    readonly property string link: "https://x.example/offer"

    Component {
        id: bannerComponent

        Banner {
            x: 50
            y: 50
            width: 1272
            height: 216
            // qmllint disable unqualified
            model: bench.model
            // qmllint enable unqualified
        }
    }

    function makeBanner() {
        const banner = createTemporaryObject(bannerComponent, testCase)
        verify(banner)
        return banner
    }

    function banners(colours) {
        return colours.map(colour => ({ picture: colour, link: testCase.link + "/" + colour }))
    }

    // The arrows' row: 24 from the left and bottom, 16 between them.
    readonly property var previousAt: [36, 216 - 36]
    readonly property var nextAt: [76, 216 - 36]

    function test_empty() {
        const banner = makeBanner()
        compare(bench.model.imageSource.toString(), "")
        verify(!findByName(banner, "previousButton").visible)
        verify(!findByName(banner, "nextButton").visible)
        comparePixels(banner, "empty", [
            { at: [636, 108], color: testCase.black, what: "middle" },
            { at: previousAt, color: testCase.black, what: "no previous arrow" },
            { at: nextAt, color: testCase.black, what: "no next arrow" },
        ])
        // The pointer still holds the switching; a click opens nothing.
        mouseMove(banner, 636, 108)
        tryVerify(() => bench.isSuspended(), 5000)
        mouseClick(banner, 636, 108)
        park()
        tryVerify(() => !bench.isSuspended(), 5000)
        compare(bench.openedLinks(), [])
        expectNoWarnings("empty")
    }

    function test_oneBanner() {
        bench.setBanners(banners(["red"]))
        const banner = makeBanner()
        verify(!findByName(banner, "previousButton").visible)
        verify(!findByName(banner, "nextButton").visible)
        comparePixels(banner, "one", [
            { at: [1, 1], color: "red", what: "top left" },
            { at: [1270, 214], color: "red", what: "bottom right" },
            { at: previousAt, color: "red", what: "no previous arrow" },
            { at: nextAt, color: "red", what: "no next arrow" },
        ])
        mouseClick(banner, 636, 108)
        compare(bench.openedLinks(), [testCase.link + "/red"])
        expectNoWarnings("one")
    }

    // The first banner to come has nothing to fade from: it shows at once,
    // and the view draws no frames for a fade of nothing.
    function test_firstBannerWithoutFade() {
        const banner = makeBanner()
        const fade = findByName(banner, "fadeOutAnimation")
        bench.setBanners(banners(["red"]))
        compare(findByName(banner, "bannerImage").source, bench.cappedUrl("red"))
        verify(!fade.running)
        comparePixels(banner, "first", [{ at: [636, 108], color: "red", what: "middle" }])
        expectNoWarnings("first")
    }

    function test_twoWithArrows() {
        bench.setBanners(banners(["red", "lime"]))
        const banner = makeBanner()
        const previous = findByName(banner, "previousButton")
        const next = findByName(banner, "nextButton")
        verify(previous.visible && next.visible)
        compare(Qt.rect(previous.x, previous.y, previous.width, previous.height), Qt.rect(0, 0, 24, 24))
        compare(next.x - previous.x, 40)
        // A dark square with a lighter frame; the chevron in its middle.
        comparePixels(banner, "two", [
            { at: [1, 1], color: "red", what: "picture" },
            { at: [26, 216 - 26], color: Palettes.neutral800, what: "previous ground" },
            { at: [24, 216 - 48], color: Palettes.neutral600, what: "previous frame" },
            { at: [66, 216 - 26], color: Palettes.neutral800, what: "next ground" },
            { at: [22, 216 - 26], color: "red", what: "left of the arrows" },
            { at: [92, 216 - 36], color: "red", what: "right of the arrows" },
        ])
        mouseMove(banner, 66 + 1, 216 - 26)
        comparePixels(banner, "two-next-hovered", [
            { at: [66, 216 - 26], color: Palettes.neutral500, what: "hovered ground" },
            { at: [26, 216 - 26], color: Palettes.neutral800, what: "previous ground" },
        ])
        // An arrow steps, with a fade, and opens nothing.
        mouseClick(banner, nextAt[0], nextAt[1])
        compare(bench.model.imageSource, bench.pictureUrl("lime"))
        comparePixels(banner, "two-after-next", [{ at: [636, 60], color: "lime", what: "second picture" }])
        mouseClick(banner, previousAt[0], previousAt[1])
        comparePixels(banner, "two-after-previous", [{ at: [636, 60], color: "red", what: "first picture" }])
        compare(bench.openedLinks(), [])
        mouseClick(banner, 636, 60)
        compare(bench.openedLinks(), [testCase.link + "/red"])
        expectNoWarnings("two")
    }

    // 400 x 400 in 1272 x 216: 216 x 216 in the middle, black on both sides.
    function test_letterboxed() {
        bench.setBanners(banners(["yellow-square"]))
        const banner = makeBanner()
        comparePixels(banner, "letterboxed", [
            { at: [636, 108], color: "yellow", what: "middle" },
            { at: [530, 2], color: "yellow", what: "picture's top left" },
            { at: [742, 213], color: "yellow", what: "picture's bottom right" },
            { at: [525, 108], color: testCase.black, what: "left bar" },
            { at: [747, 108], color: testCase.black, what: "right bar" },
            { at: [10, 10], color: testCase.black, what: "left edge" },
        ])
        expectNoWarnings("letterboxed")
    }

    // The second change takes the banner just left into the fading picture
    // and the fade carries on from where it is.
    function test_changeMidFade() {
        bench.setBanners(banners(["red", "lime", "blue"]))
        const banner = makeBanner()
        comparePixels(banner, "fade-start", [{ at: [636, 60], color: "red", what: "first" }])
        const fading = findByName(banner, "fadeOutImage")
        const fade = findByName(banner, "fadeOutAnimation")
        bench.model.next()
        verify(fade.running)
        compare(fading.source, bench.cappedUrl("red"))
        const before = fading.opacity
        bench.model.next()
        verify(fade.running)
        compare(fading.source, bench.cappedUrl("lime"))
        verify(fading.opacity <= before, `${fading.opacity} after ${before}`)
        fade.pause()
        const opacity = fading.opacity
        const shown = bench.grabber.colorsAtSaved(banner, [Qt.point(636, 60)], grabName("fade-paused"))[0]
        // Lime over blue at the fading picture's opacity.
        const expected = Qt.rgba(0, opacity, 1 - opacity, 1)
        verify(sameColor(shown, expected, 4), `${shown} at opacity ${opacity}, expected ${expected}`)
        fade.resume()
        tryVerify(() => !fade.running, 5000)
        comparePixels(banner, "fade-end", [{ at: [636, 60], color: "blue", what: "third" }])
        expectNoWarnings("fade")
    }

    // Decoded at the banner's size through the capped reader: a picture of
    // 4096 x 4096 would take 64 MiB at its own, one of 8100 x 8100 256 MiB
    // and is refused on its header, undecoded.
    function test_largePictures() {
        bench.pictureUrl("yellow-4096")
        bench.watchMemory()
        bench.setBanners(banners(["yellow-4096"]))
        const banner = makeBanner()
        const image = findByName(banner, "bannerImage")
        compare(image.source, bench.cappedUrl("yellow-4096"))
        compare(image.sourceSize, Qt.size(1272, 216))
        comparePixels(banner, "4096", [
            { at: [636, 108], color: "yellow", what: "middle" },
            { at: [530, 2], color: "yellow", what: "picture's top left" },
            { at: [525, 108], color: testCase.black, what: "left bar" },
        ])
        // Covering the banner with the picture's aspect.
        compare(Qt.size(image.implicitWidth, image.implicitHeight), Qt.size(1272, 1272))
        const shownRise = bench.memoryRiseKiB()
        verify(shownRise < 40 * 1024, `${shownRise} KiB more for the 4096 x 4096 picture`)
        expectNoWarnings("4096")

        bench.pictureUrl("white-8100")
        bench.watchMemory()
        bench.setBanners(banners(["white-8100", "lime"]))
        tryCompare(image, "status", Image.Error)
        comparePixels(banner, "8100", [{ at: [636, 108], color: testCase.black, what: "nothing" }])
        const refusedRise = bench.memoryRiseKiB()
        verify(refusedRise < 16 * 1024, `${refusedRise} KiB more for the 8100 x 8100 picture`)
        // The next one comes as ever.
        bench.model.next()
        comparePixels(banner, "8100-next", [{ at: [636, 108], color: "lime", what: "next" }])
        // The reader's warning, and the view's about the picture it did not
        // get, also for the fade that left it.
        const warnings = bench.warnings()
        verify(warnings.some(warning => /Refused picture .* 8100 x 8100 pixels/.test(warning)), warnings.join(" | "))
        verify(warnings.every(warning => warning.indexOf("8100") >= 0), warnings.join(" | "))
    }

    function test_viewGoneWhileHovered() {
        bench.setBanners(banners(["red", "lime"]))
        const banner = makeBanner()
        mouseMove(banner, 636, 108)
        tryVerify(() => bench.isSuspended(), 5000)
        banner.destroy()
        tryVerify(() => !bench.isSuspended(), 5000)
        // The next view holds and lets go again.
        const another = makeBanner()
        mouseMove(another, 600, 100)
        mouseMove(another, 636, 108)
        tryVerify(() => bench.isSuspended(), 5000)
        park()
        tryVerify(() => !bench.isSuspended(), 5000)
    }
}
