#pragma once

#include "engine/core/Object.h"
#include "scene-components/rendering/MaterialCollection.h"

namespace engine {
class Projector;
}

namespace CorvaneCore::Identifiable {

// A projector's one material slot as an override layer. A projector has no copies of its own: the layer works on
// the projector's material itself.
class ProjectorMaterialCollection : public Rendering::MaterialCollection {
public:
    ProjectorMaterialCollection() = default;
    explicit ProjectorMaterialCollection(engine::Projector* projector);

    engine::Ref<engine::Projector> projector;

    int AllocationCount() const override { return 1; }

protected:
    std::unique_ptr<Rendering::MaterialWrapper> CreateMaterialWrapper(int index) override;
};

}  // namespace CorvaneCore::Identifiable
