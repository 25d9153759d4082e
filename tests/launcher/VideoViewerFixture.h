#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/registry/TypeInfo.h"
#include "engine/rendering/textures/Texture2D.h"
#include "engine/resources/Resources.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RawImage.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/text/Text.h"
#include "engine/video/VideoDecoder.h"
#include "engine/video/VideoPlayer.h"
#include "launcher/LauncherTestSupport.h"
#include "launcher/LauncherTypes.h"
#include "launcher/Scripts/Downloadable/Visual.h"
#include "launcher/Scripts/Misc/AudioSourceVolumeInterpolatee.h"
#include "launcher/Scripts/Misc/ILinkParser.h"
#include "launcher/Scripts/Misc/Interpolator.h"
#include "launcher/Scripts/UI/AudioManager.h"
#include "launcher/Scripts/Video/HoverBox.h"
#include "launcher/Scripts/Video/Spinner.h"
#include "launcher/Scripts/Video/VideoControl.h"
#include "launcher/Scripts/Video/VideoViewer.h"

namespace videoviewertest {

using namespace Corvane::Launcher;
using ControlType = VideoControl::ControlType;
using ViewerState = VideoViewer::ViewerState;

// What a fake stream does, per address: whether it opens (and when it fails), whether it gives a picture, how long
// it is; and what the viewer did to its sound.
struct FakeStream {
    bool opens = true;
    bool picture = true;
    bool fails = false;
    double length = 10.0;
    int opened = 0;
    bool trackEnabled = false;
    bool trackMuted = true;
};

class FakeDecoder : public engine::VideoDecoder {
public:
    explicit FakeDecoder(std::map<std::string, FakeStream>* streams);
    engine::VideoOpenState Open(const engine::VideoSourceRequest& request, engine::VideoInfo& info,
                                std::string& error) override;
    engine::VideoOpenState Poll(engine::VideoInfo& info, std::string& error) override;
    bool HasPicture() const override;
    void SetAudioTrack(int track, bool enabled, bool muted) override;

private:
    std::map<std::string, FakeStream>* streams_;
    FakeStream* stream_ = nullptr;
};

class RecordingLinkParser : public ILinkParser {
public:
    std::vector<std::string> opened;
    ParsedLink Parse(const std::string& uri) override {
        return {LinkType::Browser, "link", [this, uri] { opened.push_back(uri); }};
    }
};

inline constexpr const char* SERVER = "http://127.0.0.1:9/v2";

// A viewer built as the launcher's template builds it (a background, a frame with the picture and its darkening,
// a bar of four buttons with tooltips, a spinner), its navigation model and icon table stood in for, the music of
// a launcher audio manager, and videos from a fake decoder.
class VideoViewerTest : public launchertest::LauncherTest {
protected:
    void SetUp() override;
    void TearDown() override;

    engine::GameObject* Child(const char* name, engine::GameObject* parent = nullptr);
    void AddControl(const char* name, std::vector<ControlType> types);
    VideoControl* Control(int i) const;
    std::string Tooltip(int i) const;
    engine::Texture2D* Icon(const char* key) const;

    // A news item's video, a clip "news/trailer/clip.webm" below the server.
    std::string Address(const std::string& name = "clip") const;
    FakeStream& Stream(const std::string& name = "clip");
    // Opens the video and runs until it plays (or the viewer gave up).
    void OpenAndPlay(const std::string& outsideLink = "https://videos.invalid/trailer", const std::string& name = "cli"
                                                                                                                  "p");
    void Seconds(float seconds);
    float MusicTarget() const;

    std::map<std::string, FakeStream> streams;
    std::map<std::string, std::shared_ptr<Visual>> icons;
    std::shared_ptr<RecordingLinkParser> parser = std::make_shared<RecordingLinkParser>();
    std::shared_ptr<WebHelper> webHelper;
    engine::GameObject* holder = nullptr;
    engine::GameObject* root = nullptr;
    VideoViewer* viewer = nullptr;
    AudioManager* audioManager = nullptr;
    engine::AudioClip* theme = nullptr;
    bool navigationActive = true;
    std::vector<bool> navigationSwitches;
};

}  // namespace videoviewertest
