.pragma library
.import "../../Core/appmenu/Lookup.js" as Common

function byName(item, name) {
    return Common.byName(item, name)
}

// The action tile of that name below `item`.
function tile(item, name) {
    const found = Common.items(item, c => c.iconSource !== undefined && c.current !== undefined && c.name === name)
    return found.length > 0 ? found[0] : null
}

// The warning mark of a text field.
function mark(field) {
    const found = Common.items(field, c => c.iconType !== undefined && c.tooltipText !== undefined)
    return found.length > 0 ? found[0] : null
}
