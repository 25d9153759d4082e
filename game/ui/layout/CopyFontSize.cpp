/*
 * Polls the source text each frame and copies its font size to the text that Awake found.
 */
#include "game/ui/layout/CopyFontSize.h"

#include "engine/core/GameObject.h"
#include "engine/registry/TypeBuilder.h"

void CopyFontSize::Awake() { cachedText = GetGameObject()->GetComponent<engine::Text>(); }

void CopyFontSize::Update() {
    engine::Text* from = source.Get();
    engine::Text* own = cachedText.Get();
    // Compares with the last copied size, so a size set on the own text by other code stays until
    // the source changes.
    if (!from || !own || from->FontSize() == fontSize) return;
    own->SetFontSize(from->FontSize());
    fontSize = from->FontSize();
}

void CopyFontSize::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<CopyFontSize, Behaviour>("CopyFontSize").Field("source", &CopyFontSize::source);
}
