/*
 * Fills a slot's title and body and slides their holder to a height that depends on the highlight.
 * Presenting applies the current highlight at the end of the frame, and later highlight changes
 * take the same path through Highlight to SetHeight. SetHeight only records the start and target
 * of a slide; Update does the moving.
 */
#include "launcher/Scripts/Items/TextItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "launcher/Scripts/Downloadable/IDownloadable.h"
#include "launcher/Scripts/Navigation/Navigation.h"

namespace Corvane::Launcher {

void TextItem::Awake() { Navigation::HighlightChanged() += {this, &TextItem::HighlightChanged}; }

void TextItem::Initialize(DownloadableItem* item) {
    _downloadableItem = item;
    if (item) item->StateChanged += {this, &TextItem::StateChanged};
}

void TextItem::StateChanged(DownloadableItem::State state, std::shared_ptr<IDownloadable> downloadable) {
    if (state == DownloadableItem::State::Downloading) {
        // Set while the slot is still hidden, so that the new texts can be measured by the time
        // the slide is worked out.
        SetText(downloadable.get());
    } else if (state == DownloadableItem::State::Presenting) {
        // The texts' sizes are known once this frame's layout has run.
        if (IsActiveAndEnabled()) StartCoroutine(HighlightAtEndOfFrame());
    }
}

engine::Routine TextItem::HighlightAtEndOfFrame() {
    co_await engine::WaitForEndOfFrame{};
    HighlightChanged(Navigation::Highlight());
}

void TextItem::SetText(const IDownloadable* downloadable) {
    if (!downloadable) return;
    if (_title) _title->SetText(downloadable->Text().Header().value_or(""));
    if (_body) _body->SetText(downloadable->Text().Body().value_or(""));
}

// No highlight at all counts as not highlighted and sends the holder to its idle height.
void TextItem::HighlightChanged(engine::GameObject* object) { Highlight(object && object == GetGameObject()); }

void TextItem::Highlight(bool state) { SetHeight(state ? _highlightState : _idleState); }

void TextItem::SetHeight(TextHeight height) {
    engine::RectTransform* holder = _textHolder.Get();
    if (!holder) return;
    const engine::Vector2 p = holder->AnchoredPosition();
    const float h = holder->GetRect().height;
    float titleArea = 0.0f;
    // The title counts with the height of its parent rectangle, not of its text; without a title
    // or parent it counts as 0.
    if (_title)
        if (auto* parent = _title->GetRectTransform()->ParentRect()) titleArea = parent->GetRect().height;
    const float bodyHeight = _body ? _body->PreferredHeight() : 0.0f;
    // With a holder 200 high, a title area of 40 and a body of 60, None gives -200, Title -160 and
    // Body -100.
    float y = -h;
    if (height == TextHeight::Title) y = titleArea - h;
    if (height == TextHeight::Body) y = titleArea + bodyHeight - h;
    _moveTarget = {p.x, y};
    _textT = 0.0f;
    // The slide starts from where the holder is now, so a change in the middle of a slide does not
    // make it jump.
    _startPosition = holder->AnchoredPosition();
}

void TextItem::Update() {
    if (_textT > 1.0f || !_textHolder) return;
    // At a speed of 5 a slide takes 0.2 seconds, in unscaled time.
    _textT = engine::Mathf::MoveTowards(_textT, 1.0f, textMoveSpeed * engine::Time::UnscaledDeltaTime());
    // The clamp keeps a curve that leaves 0 to 1 from carrying the holder past either end.
    const float eased = engine::Mathf::Clamp01(Interpolate::Get(_textT, _textInterpolation));
    _textHolder->SetAnchoredPosition(_startPosition + (_moveTarget - _startPosition) * eased);
}

void TextItem::RegisterType(engine::TypeRegistry& registry) {
    registry.Enum<TextHeight>("Corvane.Launcher.TextItem.TextHeight", TEXT_HEIGHT_NAMES);
    registry.Register<TextItem, engine::Behaviour>("TextItem")
        .Qualified("Corvane.Launcher.TextItem", "Corvane.Launcher")
        .Field("_title", &TextItem::_title)
        .Field("_body", &TextItem::_body)
        .Field("_textHolder", &TextItem::_textHolder)
        .Field("_highlightState", &TextItem::_highlightState)
        .Field("_idleState", &TextItem::_idleState)
        .Field("_textInterpolation", &TextItem::_textInterpolation)
        .Field("textMoveSpeed", &TextItem::textMoveSpeed);
}

}  // namespace Corvane::Launcher
