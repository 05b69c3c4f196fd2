import QtQuick
import QtTest
import Nv.Banner 1.0
import Nv.Style 1.0

// Renders the banner on the GL bench to banner-gallery.png in the build
// folder: the built-in banner, two banners with their arrows (the pointer
// on the next one), a letterboxed banner and nothing to show, one below the
// other; any warning fails.
BannerCase {
    id: testCase

    name: "Gallery"
    height: 4 * 216 + 5 * 16

    Component {
        id: bannerComponent

        Banner {
            x: 16
            y: 16
            width: 1272
            height: 216
            // qmllint disable unqualified
            model: bench.model
            // qmllint enable unqualified
        }
    }

    Rectangle {
        id: gallery

        visible: false
        width: 1272 + 32
        height: 4 * 216 + 5 * 16
        color: Palettes.neutral900

        Column {
            x: 16
            y: 16
            spacing: 16

            Repeater {
                id: shots

                model: []

                Image {
                    required property string modelData

                    width: 1272
                    height: 216
                    source: modelData
                }
            }
        }
    }

    property var paths: []

    // What one banner shows, to a file beside the gallery.
    function shoot(name, pointerAt) {
        const banner = createTemporaryObject(bannerComponent, testCase)
        verify(banner)
        if (pointerAt)
            mouseMove(banner, pointerAt[0], pointerAt[1])
        const path = bench.galleryPath.replace(/[^/]*$/, "banner-" + name + ".png")
        // The picture loaded, past the fade of whatever came before.
        const image = findByName(banner, "bannerImage")
        tryVerify(() => image.status === Image.Ready || String(image.source) === "", 5000)
        tryVerify(() => findByName(banner, "fadeOutImage").opacity === 0, 5000)
        verify(bench.grabber.save(banner, path))
        park()
        // Gone only later: out of the gallery's way at once.
        banner.visible = false
        banner.destroy()
        paths = paths.concat(["file://" + path])
    }

    function test_render() {
        bench.useProgramBuiltIn()
        bench.setBanners([])
        shoot("built-in")
        bench.setBanners([{ picture: "steelblue", link: "https://x.example/a" },
                          { picture: "darkorange", link: "https://x.example/b" }])
        shoot("two", [76, 216 - 36])
        bench.setBanners([{ picture: "seagreen-square", link: "https://x.example/c" }])
        shoot("letterboxed")
        bench.setBuiltIn([])
        bench.setBanners([])
        shoot("empty")

        shots.model = paths
        gallery.visible = true
        tryVerify(() => {
            for (let i = 0; i < shots.count; ++i) {
                if (shots.itemAt(i).status !== Image.Ready)
                    return false
            }
            return shots.count === 4
        }, 5000)
        verify(bench.grabber.save(gallery, bench.galleryPath))
        expectNoWarnings("gallery")
    }
}
