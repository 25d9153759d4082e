/*
 * Keeps the panel's texts and its horizontal extent up to date. Initialize subscribes to the
 * active game and to the highlight, whose handlers both end in SetText, while Update places the
 * panel against the grid. Awake supplies the rectangles Update works with, and Update does nothing
 * until Initialize has run.
 */
#include "launcher/Scripts/Items/InfoBox.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "engine/ui/text/Text.h"
#include "launcher/Scripts/Core/LauncherView.h"
#include "launcher/Scripts/Downloadable/Game.h"
#include "launcher/Scripts/Items/DownloadableItem.h"
#include "launcher/Scripts/Misc/Utils.h"
#include "launcher/Scripts/Navigation/Navigation.h"

namespace Corvane::Launcher {

void InfoBox::Awake() {
    _rectTransform = Utils::GetRectTransform(this);
    if (_rectTransform) _parent = _rectTransform->ParentRect();
}

void InfoBox::Initialize(LauncherView* launcherView, engine::GridLayoutGroup* gridLayoutGroup,
                         const std::vector<engine::Ref<DownloadableItem>>& children) {
    _children = children;
    _gridLayoutGroup = gridLayoutGroup;
    _targetRectTransform = gridLayoutGroup ? Utils::GetRectTransform(gridLayoutGroup) : nullptr;
    if (launcherView) launcherView->ActiveGameChanged += {this, &InfoBox::ActiveGameChanged};
    Navigation::HighlightChanged() += {this, &InfoBox::HighlightChanged};
    _initialized = true;
}

void InfoBox::ActiveGameChanged(std::shared_ptr<Game> game) {
    // True when no game was stored before: the first game is kept but the texts stay empty, and
    // the next change shows its game. A null game makes the change after it count as the first
    // again.
    _firstRun = _activeGame == nullptr;
    _activeGame = std::move(game);
    SetText(_firstRun ? nullptr : _activeGame.get());
}

void InfoBox::HighlightChanged(engine::GameObject* object) {
    // Losing the highlight keeps the current texts, and so does highlighting an object that is not
    // a slot.
    if (!object) return;
    auto* slot = object->GetComponent<DownloadableItem>();
    if (!slot) return;
    for (const auto& child : _children) {
        if (child.Get() != slot) continue;
        // An empty slot, or one whose item is not a Game, gives null here and clears the texts.
        SetText(dynamic_cast<const Game*>(slot->Downloadable().get()));
        return;
    }
    // The highlighted slot is not one of the children.
    SetText(_firstRun ? nullptr : _activeGame.get());
}

void InfoBox::SetText(const Game* game) {
    if (_headerText) _headerText->SetText(game ? game->Text().Header().value_or("") : "");
    if (_bodyText) _bodyText->SetText(game ? game->Text().Body().value_or("") : "");
}

void InfoBox::Update() {
    if (!_initialized || !_rectTransform || !_targetRectTransform) return;
    const float spacing = _gridLayoutGroup ? _gridLayoutGroup->Spacing().x : 0.0f;
    // A grid at x 100, 400 wide, with spacing 20 and left offset 10 puts the panel at 530.
    const float x =
        _targetRectTransform->AnchoredPosition().x + _targetRectTransform->SizeDelta().x + spacing + _leftOffset;
    _rectTransform->SetAnchoredPosition({x, _rectTransform->AnchoredPosition().y});
    const float parentWidth = _parent ? _parent->GetRect().width : 0.0f;
    const float logoX = _companyLogo ? _companyLogo->AnchoredPosition().x : 0.0f;
    // The logo's x is added to the parent's width, so it is negative for a logo left of the right
    // edge. Parent 1920, logo -200, right offset 30 and x 530 give a width of 1160; where no room
    // is left the width is 0.
    _rectTransform->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal,
                                              std::max(0.0f, parentWidth + logoX - _rightOffset - x));
}

void InfoBox::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<InfoBox, engine::Behaviour>("InfoBox")
        .Qualified("Corvane.Launcher.InfoBox", "Corvane.Launcher")
        .Field("_companyLogo", &InfoBox::_companyLogo)
        .Field("_headerText", &InfoBox::_headerText)
        .Field("_bodyText", &InfoBox::_bodyText)
        .Field("_leftOffset", &InfoBox::_leftOffset)
        .Field("_rightOffset", &InfoBox::_rightOffset);
}

}  // namespace Corvane::Launcher
