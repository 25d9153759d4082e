/*
 * Collects the side buttons from the direct children by name, then shows and orders them.
 * PlaceButtons is static because the central group uses it as well; both groups index their arrays
 * by the value of MainMenuButton.
 */
#include "game/ui/menus/MainMenuSidebar.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/Transform.h"
#include "engine/registry/TypeBuilder.h"

namespace {

// The lengths are compared first because std::equal reads as many characters of the second string
// as the first one has. The casts matter because tolower is undefined for negative char values.
bool SameName(const std::string& a, const char* b) {
    const std::string other(b);
    return a.size() == other.size() && std::equal(a.begin(), a.end(), other.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

const std::vector<MainMenuButton>& MainMenuSidebar::Shown() {
    static const std::vector<MainMenuButton> shown{MainMenuButton::Sound, MainMenuButton::Options,
                                                   MainMenuButton::Achievements};
    return shown;
}

void MainMenuSidebar::PlaceButtons(const ButtonArray& buttons, const std::vector<MainMenuButton>& shown) {
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
        if (!buttons[i]) continue;
        const bool listed = std::find(shown.begin(), shown.end(), static_cast<MainMenuButton>(i)) != shown.end();
        buttons[i]->SetActive(listed);
    }
    // Going upwards keeps the buttons already placed where they are. Options, second in the
    // sidebar's list, is buttons[4] and goes to sibling index 1.
    for (size_t k = 0; k < shown.size(); ++k)
        if (const auto& button = buttons[static_cast<int>(shown[k])])
            button->GetTransform()->SetSiblingIndex(static_cast<int>(k));
}

void MainMenuSidebar::Awake() {
    // In the order of MainMenuButton. The first child that matches a name keeps the slot.
    static const char* NAMES[6] = {"Credits", "Exit", "UserSelection", "Sound", "Options", "Achievements"};
    engine::Transform* own = GetGameObject()->GetTransform();
    for (int c = 0; c < own->ChildCount(); ++c) {
        engine::GameObject* child = own->GetChild(c)->GetGameObject();
        for (int i = 0; i < 6; ++i)
            if (!buttons[i] && SameName(child->name, NAMES[i])) buttons[i] = child;
    }
    PlaceButtons(buttons, Shown());
}

void MainMenuSidebar::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<MainMenuSidebar, Behaviour>("MainMenuSidebar");
}
