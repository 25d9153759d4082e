#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/registry/EnumNames.h"
#include "game/common/Interpolate.h"
#include "launcher/Scripts/Items/DownloadableItem.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
class TypeRegistry;
}  // namespace engine

namespace Corvane::Launcher {

// A slot's title and body, on a holder that slides up out of the slot's lower edge: as far as the title, or title
// and body, while the slot is highlighted, and as far as its idle height otherwise.
class TextItem final : public engine::Behaviour {
public:
    static void RegisterType(engine::TypeRegistry& registry);

    enum class TextHeight : int { None = 0, Title = 1, Body = 2 };
    static constexpr engine::EnumName<TextHeight> TEXT_HEIGHT_NAMES[] = {
        {TextHeight::None, "None"}, {TextHeight::Title, "Title"}, {TextHeight::Body, "Body"}};

    // Scene data.
    engine::Ref<engine::Text> _title;
    engine::Ref<engine::Text> _body;
    engine::Ref<engine::RectTransform> _textHolder;
    TextHeight _highlightState = TextHeight::Body;
    TextHeight _idleState = TextHeight::Title;
    Interpolation _textInterpolation = Interpolation::QuadraticEaseOut;
    // Progress of the slide per second.
    float textMoveSpeed = 5.0f;

    void Initialize(DownloadableItem* item);
    void Highlight(bool state);
    void SetHeight(TextHeight height);
    void SetText(const IDownloadable* downloadable);

    void Awake() override;
    void Update() override;

private:
    void StateChanged(DownloadableItem::State state, std::shared_ptr<IDownloadable> downloadable);
    void HighlightChanged(engine::GameObject* object);
    engine::Routine HighlightAtEndOfFrame();

    engine::Ref<DownloadableItem> _downloadableItem;
    engine::Vector2 _moveTarget;
    engine::Vector2 _startPosition;
    float _textT = 1.0f;
};

}  // namespace Corvane::Launcher
