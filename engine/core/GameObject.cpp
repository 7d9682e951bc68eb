/*
 * Builds and tears down objects split between a hot part and a Record in a store of its own, and
 * passes changes of activity down the hierarchy. Attach links a new component to its object and
 * hands it to the scene, while RefreshHierarchyActivity works out the effective flag and lets the
 * scene update each component.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"
#include "engine/core/SnapshotStack.h"

namespace engine {

// The record must be made before name and tag, which are references into it.
GameObject::GameObject(Scene& scene, std::string objectName, int32_t instanceId)
    : _transform(*this), _scene(&scene), _record(MakeRecord(scene, std::move(objectName), instanceId)),
      name(_record->name), tag(_record->tag) {}

GameObject::~GameObject() {
    // The components go with the record, while the name they may still read lives.
    _record->~Record();
    // The record was built by placement new, so its destructor and the return of its memory are
    // separate steps.
    ObjectStore::Free(_record, sizeof(Record));
}

GameObject::Record* GameObject::MakeRecord(Scene& scene, std::string objectName, int32_t instanceId) {
    void* memory = scene._records.Allocate(sizeof(Record));
    try {
        return ::new (memory) Record(std::move(objectName), instanceId);
    } catch (...) {
        ObjectStore::Free(memory, sizeof(Record));
        throw;
    }
}

void* GameObject::StoreRoom(size_t bytes, uint32_t lane) {
    return _scene->_store.Allocate(bytes, lane);
}

// Each component's size comes from the _bytes noted in Attach, as the concrete type is not known
// here.
size_t GameObject::StoredBytes() const {
    size_t bytes = ObjectStore::SlotBytes(sizeof(GameObject));
    for (const auto& component : Components())
        bytes += ObjectStore::SlotBytes(component->_bytes);
    return bytes;
}

// The fields are filled in and the component listed before RegisterComponent, since set-up may run
// there and use them.
void GameObject::Attach(std::unique_ptr<Component> component, uint32_t typeId, uint8_t phases, size_t bytes) {
    component->_gameObject = this;
    component->_scene = _scene;
    component->_bytes = static_cast<uint32_t>(bytes);
    component->_typeId = typeId;
    component->_phases = phases;
    Component& attached = *component;
    _record->components.push_back(std::move(component));
    _scene->NoteHierarchyChanged();
    _scene->RegisterComponent(attached);
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    RefreshHierarchyActivity();
}

// An object is active only if its own flag and its parent's effective flag are both set. Switching
// on a child of a hidden parent thus changes nothing until the parent is shown.
void GameObject::RefreshHierarchyActivity() {
    const Transform* parent = _transform.Parent();
    const bool activeInHierarchy = _activeSelf && (parent == nullptr || parent->gameObject().ActiveInHierarchy());
    // The children depend on this object only through this flag, so an unchanged value ends the
    // descent.
    if (activeInHierarchy == _activeInHierarchy) return;
    _activeInHierarchy = activeInHierarchy;
    // By index: a component's OnEnable may add components to this object.
    const std::vector<std::unique_ptr<Component>>& components = Components();
    for (size_t i = 0; i < components.size(); ++i) _scene->RefreshLiveState(*components[i]);
    // A copy: an OnEnable may re-parent children. Kept between calls, so showing a panel allocates nothing.
    thread_local SnapshotStack<Transform*> snapshots;
    const SnapshotStack<Transform*>::Lease children(snapshots, _transform.Children().begin(),
                                                    _transform.Children().end());
    for (Transform* child : children.Items()) child->gameObject().RefreshHierarchyActivity();
}

} // namespace engine
