/*
 * Makes the three album popups known to the component registry, first the types under their names
 * and then their field descriptions, so that prefabs can refer to them.
 */
#include "album/screens/AlbumScreensComponents.h"

#include "album/screens/AlbumSaveSuccessNotification.h"
#include "album/screens/AlbumSelectNotification.h"
#include "album/screens/AlbumTotalNotification.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/prefab/ComponentFields.h"

namespace {

template <class T>
void addType(engine::ComponentRegistry& registry, const char* name) {
    // A name already registered is left alone, so calling again keeps the first entry.
    if (registry.find(name) == nullptr) registry.add<T>("Album", name);
}

}  // namespace

void registerAlbumScreensComponents() {
    auto& registry = engine::ComponentRegistry::global();
    // The names are what a lookup goes by, so renaming one here breaks whatever still uses the old
    // name.
    addType<AlbumTotalNotification>(registry, "AlbumTotalNotification");
    addType<AlbumSelectNotification>(registry, "AlbumSelectNotification");
    addType<AlbumSaveSuccessNotification>(registry, "AlbumSaveSuccessNotification");
    engine::registerComponentFields<AlbumTotalNotification>();
    engine::registerComponentFields<AlbumSelectNotification>();
    engine::registerComponentFields<AlbumSaveSuccessNotification>();
}
