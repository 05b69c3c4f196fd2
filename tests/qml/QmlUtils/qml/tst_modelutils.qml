import QtQuick
import QtTest
import Nv.QmlUtils

TestCase {
    id: testCase

    name: "ModelUtils"

    ListModel {
        id: devices

        ListElement { name: "x0"; deviceId: 10 }
        ListElement { name: "a1"; deviceId: 11 }
        ListElement { name: "a2"; deviceId: 12 }
        ListElement { name: "a3"; deviceId: 11 }
        ListElement { name: "a4"; deviceId: 14 }
        ListElement { name: "a5"; deviceId: 15 }
    }

    // Hides the first row.
    SearchProxyModel {
        id: proxy

        sourceModel: devices
        filterRoleNames: ["name"]
        filterString: "a"
        matchPolicy: SearchProxyModel.StartsWith
    }

    ModelDataWatcher {
        id: watcher

        watchedModel: devices
        watchedRole: "name"
        watchedRow: 2
        enabled: watchedRow >= 0
    }

    function init() {
        failOnWarning(/.?/)
    }

    function test_forwarding() {
        verify(ModelUtils.backend)
        verify(ModelUtils.getRoleByName("deviceId", devices) >= 0)
        compare(ModelUtils.getRoleByName("DeviceId", devices), -1)
        compare(ModelUtils.getIndexByValue(devices, "deviceId", 11), 1)
        compare(ModelUtils.getIndexByValue(devices, "deviceId", 99), -1)
        compare(ModelUtils.getData(devices, 4, "name"), "a4")
        compare(ModelUtils.rowCount(proxy), 5)
        compare(ModelUtils.indexToRow(devices, ModelUtils.indexFromRow(devices, 4)), 4)
    }

    function test_mapping() {
        compare(ModelUtils.mappedFromSourceRow(proxy, 1), 0)
        compare(ModelUtils.mappedFromSourceRow(proxy, 0), -1)
        compare(ModelUtils.mappedToSourceRow(proxy, 0), 1)
        proxy.matchPolicy = SearchProxyModel.Contains
        proxy.filterString = "0"
        compare(ModelUtils.mappedToSourceRow(proxy, 0), 0)
        proxy.filterString = "a"
        proxy.matchPolicy = SearchProxyModel.StartsWith
    }

    function test_writeAndWatch() {
        compare(watcher.value, "a2")
        ModelUtils.setData(devices, 2, "name", "b2")
        compare(devices.get(2).name, "b2")
        compare(watcher.value, "b2")
        devices.setProperty(2, "name", "a2")
        compare(watcher.value, "a2")
    }

    function test_warnings() {
        ignoreWarning(/^Invalid index: -1 \. Cannot get data "name"$/)
        compare(ModelUtils.getData(devices, -1, "name"), undefined)
        ignoreWarning(/^Invalid index: 6 \. Cannot get data "name"$/)
        compare(ModelUtils.getData(devices, 6, "name"), undefined)
        ignoreWarning(/^Role "nope" is undefined for model/)
        compare(ModelUtils.getData(devices, 1, "nope"), undefined)
        ignoreWarning(/^Model is null\. Cannot get index by value of role "name"$/)
        compare(ModelUtils.getIndexByValue(null, "name", "a1"), -1)
        ignoreWarning(/^Proxy model is null\. Cannot map source row 1$/)
        compare(ModelUtils.mappedFromSourceRow(null, 1), -1)
    }

    function test_pathUtils() {
        const url = PathUtils.toUrl(":/qt/qml/Nv/QmlUtils/qmldir")
        compare(url.toString(), "qrc:/qt/qml/Nv/QmlUtils/qmldir")
        compare(PathUtils.fromUrl(url), ":/qt/qml/Nv/QmlUtils/qmldir")
        compare(PathUtils.fileName(url), "qmldir")
        verify(PathUtils.fileExists(url))
        verify(!PathUtils.fileExists(PathUtils.toUrl("/no/such/file.txt")))
        compare(PathUtils.fileName("https://www.norvane.com/downloads/manual.pdf"), "manual.pdf")
        compare(PathUtils.fromUrl("https://www.norvane.com/downloads/manual.pdf"), "")
    }
}
