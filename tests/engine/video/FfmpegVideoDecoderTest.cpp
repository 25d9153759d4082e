#include "engine/video/FfmpegVideoDecoder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/net/Url.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/rendering/textures/Texture2D.h"
#include "engine/resources/Resources.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"
#include "engine/video/VideoTypes.h"
#include "support/EngineFixture.h"
#include "support/WithoutVideoLibraries.h"

using engine::VideoClip;
using engine::VideoPlayer;

namespace {

std::shared_ptr<const std::vector<uint8_t>> SplashBytes() {
    std::ifstream file(std::string(ULORRA_SOURCE_ASSETS) + "/resources/Video/SplashScreen.webm", std::ios::binary);
    return std::make_shared<const std::vector<uint8_t>>(std::istreambuf_iterator<char>(file),
                                                        std::istreambuf_iterator<char>());
}

// The clip's last pictures show the lit title over the dark backdrop: bright pixels above the middle, dark corners.
void ExpectTheLitTitle(const engine::Texture2D& picture) {
    const engine::Color32 corner = picture.GetPixel32(4, 4);
    EXPECT_LT(corner.r + corner.g + corner.b, 120);
    int bright = 0;
    for (int x = 200; x < 440; ++x) {
        const engine::Color32 p = picture.GetPixel32(x, 300);
        bright += p.r > 200 && p.g > 180;
    }
    EXPECT_GT(bright, 10);
}

// Our splash clip (640 x 360, 30 frames a second, 2 s, with a sound track) through a player on a clock of 60
// frames a second, with this backend installed.
class FfmpegVideoTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::FfmpegVideoDecoder::Install();
    }

    VideoClip* Clip(std::shared_ptr<const std::vector<uint8_t>> bytes) {
        auto clip = std::make_unique<VideoClip>();
        clip->name = "Splash";
        clip->length = 2.0;
        clip->SetEncodedBytes(std::move(bytes));
        VideoClip* raw = clip.get();
        engine::Runtime::Get().Own(std::move(clip));
        return raw;
    }
    VideoPlayer* Player(VideoClip* clip) {
        auto* player = engine::GameObject::Create("Screen")->AddComponent<VideoPlayer>();
        player->playOnAwake = false;
        player->sendFrameReadyEvents = true;
        player->clip = clip;
        player->errorReceived += engine::Delegate<VideoPlayer*, const std::string&>::Callable(
            [this](VideoPlayer*, const std::string& e) { errors.push_back(e); });
        player->loopPointReached += engine::Delegate<VideoPlayer*>::Callable([this](VideoPlayer*) { ++ends; });
        player->frameReady +=
            engine::Delegate<VideoPlayer*, int64_t>::Callable([this](VideoPlayer*, int64_t) { ++frames; });
        return player;
    }

    std::vector<std::string> errors;
    int ends = 0;
    int frames = 0;
};

TEST_F(FfmpegVideoTest, ProbeReadsWhatTheContainerSays) {
    engine::VideoInfo info;
    std::string error;
    ASSERT_TRUE(engine::FfmpegVideoDecoder::Probe(SplashBytes(), info, error)) << error;
    EXPECT_EQ(info.width, 640);
    EXPECT_EQ(info.height, 360);
    EXPECT_DOUBLE_EQ(info.frameRate, 30.0);
    EXPECT_NEAR(info.length, 2.0, 0.05);
}

TEST_F(FfmpegVideoTest, PlaysTheClipToItsEndWithEveryPictureAndItsSound) {
    VideoPlayer* player = Player(Clip(SplashBytes()));
    player->Play();
    ASSERT_TRUE(player->IsPrepared());
    Frames(60 * 2 + 5);
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(player->IsPlaying());
    ASSERT_NE(player->Texture(), nullptr);
    EXPECT_EQ(player->Texture()->width, 640);
    EXPECT_EQ(player->Texture()->height, 360);
    // 60 pictures: each frame of the clip once, none twice, however the 60 Hz clock falls on them.
    EXPECT_EQ(frames, 60);
    ExpectTheLitTitle(*player->Texture());
}

// A frame is converted when its picture is first used; the picture keeps what it needs for that, so it shows the
// frame last shown even when read after its decoder has gone.
TEST_F(FfmpegVideoTest, APictureShowsItsLastFrameWhenReadAfterItsDecoderHasGone) {
    engine::Texture2D picture;
    {
        engine::FfmpegVideoDecoder decoder;
        engine::VideoSourceRequest request;
        request.clip = Clip(SplashBytes());
        engine::VideoInfo info;
        std::string error;
        ASSERT_EQ(decoder.Open(request, info, error), engine::VideoOpenState::Ready) << error;
        for (double t = 0.0; t < 1.96; t += 1.0 / 60.0) ASSERT_TRUE(decoder.ShowFrame(t, picture, error)) << error;
        EXPECT_GT(decoder.PicturesShown(), 50);
        EXPECT_FALSE(picture.IsDecoded()) << "nothing has used the picture yet";
        decoder.Close();
    }
    ASSERT_EQ(picture.width, 640);
    ASSERT_EQ(picture.height, 360);
    ExpectTheLitTitle(picture);
}

TEST_F(FfmpegVideoTest, ALoopStartsThePicturesOverFromTheFirstFrame) {
    VideoPlayer* player = Player(Clip(SplashBytes()));
    player->isLooping = true;
    player->Play();
    Frames(60 * 2 + 30);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_LT(player->Frame(), 20);
    EXPECT_GT(frames, 70);
}

// Cut copies of the clip: each ends in the error notification or, when only the very end is missing, plays out;
// none crashes, and the copies cut inside the pictures say the stream broke off.
TEST_F(FfmpegVideoTest, TruncatedCopiesEndInAnErrorNotACrash) {
    const auto whole = SplashBytes();
    const size_t n = whole->size();
    for (size_t cut : {size_t(0), size_t(16), size_t(200), size_t(2000), n / 4, n / 2, n - 3000}) {
        SCOPED_TRACE(cut);
        errors.clear();
        ends = 0;
        auto bytes = std::make_shared<const std::vector<uint8_t>>(whole->begin(), whole->begin() + cut);
        VideoPlayer* player = Player(Clip(bytes));
        player->Play();
        Frames(60 * 2 + 5);
        EXPECT_FALSE(errors.empty());
        EXPECT_FALSE(player->IsPlaying());
        engine::Object::DestroyImmediate(player->GetGameObject());
    }
}

// The asset check's look at a clip: the head alone (what Probe reads) does not show a file cut off; decoding every
// picture does.
TEST_F(FfmpegVideoTest, VerifyDecodesToTheEndAndFindsACutOffFile) {
    const auto whole = SplashBytes();
    std::string error;
    EXPECT_TRUE(engine::FfmpegVideoDecoder::Verify(whole, error)) << error;
    const size_t n = whole->size();
    for (size_t cut : {size_t(200), n / 2, n - 3000}) {
        SCOPED_TRACE(cut);
        auto bytes = std::make_shared<const std::vector<uint8_t>>(whole->begin(), whole->begin() + cut);
        error.clear();
        EXPECT_FALSE(engine::FfmpegVideoDecoder::Verify(bytes, error));
        EXPECT_FALSE(error.empty());
        engine::VideoInfo info;
        std::string probeError;
        if (cut > 200) {
            EXPECT_TRUE(engine::FfmpegVideoDecoder::Probe(bytes, info, probeError))
                << "the head is whole: " << probeError;
        }
    }
}

TEST_F(FfmpegVideoTest, TheSoundTrackIsDecodedWhole) {
    engine::FfmpegVideoDecoder decoder;
    engine::VideoSourceRequest request;
    request.clip = Clip(SplashBytes());
    engine::VideoInfo info;
    std::string error;
    ASSERT_EQ(decoder.Open(request, info, error), engine::VideoOpenState::Ready) << error;
    ASSERT_NE(decoder.SoundTrack(), nullptr);
    EXPECT_EQ(decoder.SoundTrack()->channels, 2);
    EXPECT_EQ(decoder.SoundTrack()->frequency, 44100);
    EXPECT_GT(decoder.SoundTrack()->length, 0.3f);
    EXPECT_LE(decoder.SoundTrack()->length, 2.05f);
}

// The clip's loader keeps the container it opened to probe the file; the clip's first player goes on from it and
// shows what a player opening the file afresh shows, picture for picture, with the same sound; later players open
// it afresh.
TEST_F(FfmpegVideoTest, AClipsFirstPlayerGoesOnFromTheContainerItsLoaderOpened) {
    const auto bytes = SplashBytes();
    VideoClip* loaded = Clip(bytes);
    std::unique_ptr<VideoClip::OpenedSource> opened;
    engine::VideoInfo probed;
    std::string error;
    ASSERT_TRUE(engine::FfmpegVideoDecoder::Probe(bytes, probed, error, &opened)) << error;
    ASSERT_NE(opened, nullptr);
    loaded->KeepOpenedSource(std::move(opened));

    engine::FfmpegVideoDecoder first, afresh;
    engine::VideoSourceRequest firstRequest, afreshRequest;
    firstRequest.clip = loaded;
    afreshRequest.clip = Clip(bytes);
    engine::VideoInfo firstInfo, afreshInfo;
    ASSERT_EQ(first.Open(firstRequest, firstInfo, error), engine::VideoOpenState::Ready) << error;
    EXPECT_EQ(loaded->TakeOpenedSource(), nullptr) << "the first player took it";
    ASSERT_EQ(afresh.Open(afreshRequest, afreshInfo, error), engine::VideoOpenState::Ready) << error;
    EXPECT_EQ(firstInfo.length, afreshInfo.length);
    EXPECT_EQ(firstInfo.frameRate, afreshInfo.frameRate);
    EXPECT_EQ(firstInfo.width, afreshInfo.width);
    EXPECT_EQ(firstInfo.height, afreshInfo.height);
    ASSERT_NE(first.SoundTrack(), nullptr);
    ASSERT_NE(afresh.SoundTrack(), nullptr);
    EXPECT_EQ(first.SoundTrack()->Samples(), afresh.SoundTrack()->Samples());

    engine::Texture2D firstPicture, afreshPicture;
    int compared = 0;
    for (int frame = 0; frame < 118; ++frame) {
        const double t = frame / 60.0;
        ASSERT_TRUE(first.ShowFrame(t, firstPicture, error)) << error;
        ASSERT_TRUE(afresh.ShowFrame(t, afreshPicture, error)) << error;
        if (frame % 9 != 0) continue;
        ASSERT_EQ(firstPicture.GetPixels32(), afreshPicture.GetPixels32()) << "at " << t << " s";
        ++compared;
    }
    EXPECT_EQ(first.PicturesShown(), afresh.PicturesShown());
    EXPECT_EQ(compared, 14);

    // A second player of the loaded clip opens the file itself and plays it whole.
    VideoPlayer* again = Player(loaded);
    again->Play();
    ASSERT_TRUE(again->IsPrepared());
    Frames(60 * 2 + 5);
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(frames, 60);
}

TEST_F(FfmpegVideoTest, AFileAddressPlaysOnlyFromBelowItsFolder) {
    namespace fs = std::filesystem;
    const fs::path base = fs::temp_directory_path() / ("video-root-" + std::to_string(::getpid()));
    const fs::path root = base / "content";
    fs::create_directories(root / "news");
    const auto bytes = SplashBytes();
    for (const fs::path& file : {root / "news" / "clip.webm", base / "outside.webm"})
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    fs::create_symlink(base / "outside.webm", root / "news" / "link.webm");
    struct Case {
        std::string url;
        bool plays;
    };
    const Case cases[] = {
        {engine::Url::FromFilePath((root / "news" / "clip.webm").string()), true},
        {engine::Url::FromFilePath((base / "outside.webm").string()), false},
        {engine::Url::FromFilePath(root.string()) + "/news/../../outside.webm", false},
        {engine::Url::FromFilePath((root / "news" / "link.webm").string()), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        errors.clear();
        VideoPlayer* player = Player(nullptr);
        player->source = engine::VideoSource::Url;
        player->url = c.url;
        player->fileRoot = root.string();
        player->Play();
        Frames(3);
        EXPECT_EQ(player->IsPlaying(), c.plays);
        EXPECT_EQ(errors.empty(), c.plays);
        if (c.plays) {
            EXPECT_NE(player->Texture(), nullptr);
        }
        engine::Object::DestroyImmediate(player->GetGameObject());
    }
    fs::remove_all(base);
}

// A machine without FFmpeg's libraries: one error line says so, every use fails with the reason instead of
// crashing, a clip file still loads (so the scenes that name it load) and its player reports that it cannot play;
// with the libraries back, films play again in the same process.
TEST_F(FfmpegVideoTest, WithoutTheLibrariesFilmsFailWithTheReasonAndTheirScenesStillLoad) {
    namespace fs = std::filesystem;
    auto missing = std::make_unique<testsupport::WithoutVideoLibraries>();
    std::string why;
    EXPECT_FALSE(engine::FfmpegVideoDecoder::Available(&why));
    EXPECT_NE(why.find("libulorra-missing-avutil.so.0"), std::string::npos) << why;

    engine::VideoInfo info;
    std::string error;
    EXPECT_FALSE(engine::FfmpegVideoDecoder::Probe(SplashBytes(), info, error));
    EXPECT_NE(error.find("films cannot be played"), std::string::npos) << error;
    error.clear();
    EXPECT_FALSE(engine::FfmpegVideoDecoder::Verify(SplashBytes(), error));
    EXPECT_NE(error.find("films cannot be played"), std::string::npos) << error;

    const fs::path root = fs::temp_directory_path() / ("ulorra-no-ffmpeg-" + std::to_string(::getpid()));
    fs::create_directories(root / "Video");
    fs::copy_file(std::string(ULORRA_SOURCE_ASSETS) + "/resources/Video/SplashScreen.webm",
                  root / "Video" / "Splash.webm");
    engine::RegisterVideoTypes(engine::TypeRegistry::Get());
    const std::string previousRoot = engine::Resources::Root();
    engine::Resources::SetRoot(root.string());
    engine::Resources::ClearCache();
    VideoClip* clip = engine::Resources::Load<VideoClip>("Video/Splash");
    ASSERT_NE(clip, nullptr) << "the clip loads without its values";
    EXPECT_EQ(clip->length, 0.0);
    VideoPlayer* player = Player(clip);
    player->Play();
    Frames(3);
    EXPECT_FALSE(player->IsPlaying());
    ASSERT_FALSE(errors.empty()) << "the player reports that the film cannot play";
    EXPECT_NE(errors.front().find("films cannot be played"), std::string::npos) << errors.front();
    EXPECT_EQ(log.Count("Films cannot be played: FFmpeg's libraries cannot be opened"), 1) << "said once, however many "
                                                                                              "uses";

    missing.reset();
    EXPECT_TRUE(engine::FfmpegVideoDecoder::Available());
    EXPECT_TRUE(engine::FfmpegVideoDecoder::Probe(SplashBytes(), info, error)) << error;
    engine::Resources::ClearCache();
    engine::Resources::SetRoot(previousRoot);
    fs::remove_all(root);
}

}  // namespace
