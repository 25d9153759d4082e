/*
 * Tries two links in turn from a coroutine and uses loss of focus as the sign that one opened.
 * OpenCandidates and OnApplicationFocus communicate only through state: the loop goes on while it
 * is Opening, and the focus callback ends it by setting Opened.
 */
#include "game/flow/platform/UrlOpener.h"

#include <array>
#include <exception>

#include "engine/platform/Application.h"
#include "engine/registry/TypeBuilder.h"

void UrlOpener::Open() { StartCoroutine(OpenCandidates()); }

engine::Routine UrlOpener::OpenCandidates() {
    state = UrlState::Opening;
    const std::array<std::string, 2> candidates = {androidAppUrl, fallbackUrl};
    for (size_t i = 0; i < candidates.size() && state == UrlState::Opening; ++i) {
        if (!candidates[i].empty()) {
            try {
                engine::Application::OpenURL(candidates[i]);
            } catch (const std::exception&) {
                // A link that cannot be opened leaves the next candidate to try.
            }
        }
        // The pause lets a focus change arrive before the loop tests state again. An empty
        // candidate also costs this one frame.
        co_await engine::WaitForNextFrame{};
    }
    // Reached on success and failure alike, so Opened lasts only until the coroutine resumes.
    state = UrlState::None;
}

void UrlOpener::OnApplicationFocus(bool focused) {
    // The store application came to the front: the store link worked.
    if (!focused && state == UrlState::Opening) state = UrlState::Opened;
}

void UrlOpener::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<UrlOpener, Behaviour>("UrlOpener")
        .Field("androidAppUrl", &UrlOpener::androidAppUrl)
        .Field("iosAppUrl", &UrlOpener::iosAppUrl)
        .Field("steamUrl", &UrlOpener::steamUrl)
        .Field("fallbackUrl", &UrlOpener::fallbackUrl)
        .Method("Open", &UrlOpener::Open);
}
