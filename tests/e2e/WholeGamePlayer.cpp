/*
 * Steps the engine frame by frame and feeds it input scripts, keeping a record of both. The
 * gestures build a short script, hand it to Play and then run enough frames for it to finish,
 * while the waiting helpers repeat a gesture until a condition holds. Time passes only through
 * Frame, whose counter also anchors each recorded event, so the recorded script depends on every
 * frame going through it.
 */
#include "e2e/WholeGameFixture.h"

namespace wholegame {

Player::Player(bool trace, Hand hand) : hand(hand), trace_(trace) {}

void Player::Frame() {
    engine::Runtime::Get().Frame();
    ++frame_;
    const std::string scene = ActiveScene();
    // Scenes are told apart by name alone. The loading scene still updates lastScene_, so a scene
    // that returns after it is listed again.
    if (scene != lastScene_) {
        lastScene_ = scene;
        if (scene != SceneManager::LOAD) scenes.push_back(scene);
        if (trace_) std::printf("frame %7d scene %s\n", frame_, scene.c_str());
        inCutscene_ = Find<CutsceneHandler>() || Find<CutsceneMoviePlayer>();
        if (inCutscene_) cutscenes.push_back({scene});
    }
    if (inCutscene_) {
        Cutscene& c = cutscenes.back();
        ++c.frames;
        if (CutsceneMoviePlayer* movie = Find<CutsceneMoviePlayer>())
            if (movie->videoPlayer) c.course = static_cast<float>(movie->videoPlayer->Length());
        // Rebuilt from zero on every frame, or the sum would keep growing: parts with times 2, 3
        // and 5 give 5.
        if (CutsceneHandler* handler = Find<CutsceneHandler>()) {
            // A segment runs from one part to the next for the first one's time: the last part only arrives.
            c.course = 0.0f;
            for (size_t i = 0; i + 1 < handler->sceneParts.size(); ++i)
                if (handler->sceneParts[i]) c.course += handler->sceneParts[i]->timeToNext;
        }
    }
}

bool Player::RunUntil(const std::function<bool()>& done, testsupport::FrameSpan limit) {
    // Waiting steps through Frame, so scenes and cutscenes are noted meanwhile.
    return testsupport::RunUntil(done, limit, [this] { Frame(); });
}

void Player::Run(int frames) {
    for (int i = 0; i < frames; ++i) Frame();
}

bool Player::Play(const std::string& text, std::string* error) {
    auto script = std::make_shared<engine::ScriptedInput>();
    // A script that fails to parse leaves the current one playing and the record untouched.
    if (!script->Parse(text, error)) return false;
    engine::Input::SetScript(script);
    Record(text);
    return true;
}

void Player::Press() {
    if (hand == Hand::Keyboard) Play("0 key down return\n4 key up return\n");
    else Play("0 pad button south down\n4 pad button south up\n");
    Run(8);
}

void Player::Push(float x) {
    // Keys have no strength: only the sign of x counts, and zero goes right.
    if (hand == Hand::Keyboard) {
        const std::string key = x < 0.0f ? "left" : "right";
        Play("0 key down " + key + "\n6 key up " + key + "\n");
    } else {
        Play("0 pad stick left " + std::to_string(x) + " 0\n6 pad stick left 0 0\n");
    }
    Run(10);
}

void Player::Tap(engine::Vector2 at) {
    if (hand == Hand::Mouse)
        Play("0 mouse move " + Point(at) + "\n1 mouse down 0\n1 touch 0 " + Point(at) + "\n4 mouse up 0\n4 lift 0 " +
             Point(at) + "\n");
    else Play("0 touch 1 " + Point(at) + "\n3 lift 1 " + Point(at) + "\n");
    Run(8);
}

// Returns with the pointer still down; Lift releases the same touch number, 0 for the mouse and 1
// otherwise.
void Player::Hold(engine::Vector2 at) {
    if (hand == Hand::Mouse) Play("0 mouse move " + Point(at) + "\n0 mouse down 0\n0 touch 0 " + Point(at) + "\n");
    else Play("0 touch 1 " + Point(at) + "\n");
    Run(2);
}

void Player::Lift(engine::Vector2 at) {
    if (hand == Hand::Mouse) Play("0 mouse up 0\n0 lift 0 " + Point(at) + "\n");
    else Play("0 lift 1 " + Point(at) + "\n");
    Run(2);
}

bool Player::TapUntil(const std::function<engine::Vector2()>& where, const std::function<bool()>& done, int taps) {
    for (int i = 0; i < taps; ++i) {
        // The place is asked for again before each tap, so a moving target is followed.
        Tap(where());
        if (RunUntil(done, Seconds(1.0f))) return true;
    }
    return false;
}

bool Player::PressUntil(const std::function<bool()>& done, int presses) {
    for (int i = 0; i < presses; ++i) {
        Press();
        if (RunUntil(done, Seconds(1.0f))) return true;
    }
    return false;
}

int Player::FrameCount() const { return frame_; }

std::string Player::RecordedScript() const {
    std::string out;
    for (const auto& [frame, event] : recorded_) out += std::to_string(frame) + " " + event + "\n";
    return out;
}

// Events the old script had not reached are dropped first: with 100 and 104 recorded, a script
// started at frame 103 removes 104.
void Player::Record(const std::string& text) {
    while (!recorded_.empty() && recorded_.back().first >= frame_) recorded_.pop_back();
    std::vector<std::pair<int, std::string>> events;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        const size_t space = line.find(' ', start);
        // At frame 120, "4 key up return" becomes 124 with "key up return".
        events.emplace_back(frame_ + std::stoi(line.substr(start, space - start)), line.substr(space + 1));
    }
    // A script's lines may come in any frame order; those of one frame keep theirs.
    std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Appending keeps the record in frame order, which the removal from the back relies on.
    recorded_.insert(recorded_.end(), events.begin(), events.end());
}

}  // namespace wholegame
