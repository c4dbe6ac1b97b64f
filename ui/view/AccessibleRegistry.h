// The interfaces of the tape that stand for no widget (matrices, elements,
// labels) are registered with Qt's accessibility cache, which owns them and
// hands out their ids to screen readers. Their parents keep them by id, so
// that an interface the cache has already let go (as it does when the
// application ends) is never touched again.
#pragma once

#include <QAccessible>

// The interface registered under `key`, made by `make` and registered on
// the first call (and again if the cache let it go).
template <typename Map, typename Key, typename Make>
QAccessibleInterface* Registered(Map& registered, const Key& key, Make make) {
    QAccessible::Id& id = registered[key];
    if (QAccessibleInterface* known = id ? QAccessible::accessibleInterface(id) : nullptr)
        return known;
    QAccessibleInterface* made = make();
    id = QAccessible::registerAccessibleInterface(made);
    return made;
}

// Deletes every interface of the map that the cache still holds.
template <typename Map> void DeleteRegistered(Map& registered) {
    for (const auto& entry : registered)
        QAccessible::deleteAccessibleInterface(entry.second);
    registered.clear();
}
