.pragma library
.import "../../Core/appmenu/Lookup.js" as Common

function byName(item, name) {
    return Common.byName(item, name)
}

function items(item, predicate) {
    return Common.items(item, predicate)
}
