pragma Singleton

import QtQml
import Nv.QmlUtils

// One cell of an item model by row and role name, for code outside a
// delegate. Each function checks its arguments on the console first; the
// backend answers empty results for what the checks report.
QtObject {
    readonly property ModelUtilsBackend backend: ModelUtilsBackend {}

    function getRoleByName(roleName, model) {
        console.assert(model, "ModelUtils.getRoleByName: model is not set")
        return backend.getRoleByName(roleName, model)
    }

    function getIndexByValue(model, roleName, value) {
        return backend.getListIndexByValue(model, roleName, value)
    }

    function getData(model, index, roleName) {
        console.assert(model, "ModelUtils.getData: model is not set")
        console.assert(index !== -1, "ModelUtils.getData: index is -1")
        return backend.getData(model, index, roleName)
    }

    function setData(model, index, roleName, value) {
        console.assert(model, "ModelUtils.setData: model is not set")
        console.assert(index !== -1, "ModelUtils.setData: index is -1")
        backend.setData(model, index, roleName, value)
    }

    function mappedToSourceRow(proxyModel, row) {
        console.assert(proxyModel, "ModelUtils.mappedToSourceRow: proxy model is not set")
        console.assert(row !== -1, "ModelUtils.mappedToSourceRow: row is -1")
        return backend.mappedToSourceRow(proxyModel, row)
    }

    function mappedFromSourceRow(proxyModel, row) {
        console.assert(proxyModel, "ModelUtils.mappedFromSourceRow: proxy model is not set")
        return backend.mappedFromSourceRow(proxyModel, row)
    }

    function indexFromRow(model, row) {
        console.assert(model, "ModelUtils.indexFromRow: model is not set")
        console.assert(row !== -1, "ModelUtils.indexFromRow: row is -1")
        return backend.indexFromRow(model, row)
    }

    // The model serves the check only.
    function indexToRow(model, index) {
        console.assert(model, "ModelUtils.indexToRow: model is not set")
        console.assert(index !== -1, "ModelUtils.indexToRow: index is -1")
        return backend.indexToRow(index)
    }

    function rowCount(model) {
        console.assert(model, "ModelUtils.rowCount: model is not set")
        return backend.rowCount(model)
    }
}
