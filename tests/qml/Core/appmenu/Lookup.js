.pragma library

// Objects below `item` (its data: children, popups and the rest; depth
// first) for which `test` holds.
function items(item, test) {
    let found = []
    if (!item || !item.data)
        return found
    const kids = item.data
    for (let i = 0; i < kids.length; ++i) {
        if (test(kids[i]))
            found.push(kids[i])
        found = found.concat(items(kids[i], test))
    }
    return found
}

function byName(item, name) {
    const found = items(item, c => c.objectName === name)
    return found.length > 0 ? found[0] : null
}

// The device-type rows shown, top to bottom: [{type, name, badge, item}].
function typeRows(menu) {
    return items(menu, c => c.hasMultipleDevices !== undefined && c.deviceTypeName !== undefined && c.visible)
        .sort((a, b) => a.y - b.y)
        .map(d => ({ type: d.deviceType, name: d.deviceTypeName, badge: byName(d, "moreBadge").visible, item: d }))
}
