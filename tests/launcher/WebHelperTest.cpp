/*
 * Runs the launcher's web helper against a content server that counts requests and can be told to
 * fail, and checks the records, pictures and sounds that come out. The tests share one pattern:
 * prepare server files, faults or build tags, make a helper, await its tasks, then read the value,
 * the error log and the request counts. The helper remembers its task for an address, so the loops
 * that ask for the same address again call WebHelper::Reset before making their next helper.
 */
#include "launcher/Scripts/Misc/WebHelper.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/RuntimeAccess.h"
#include "engine/net/HttpTransport.h"
#include "engine/rendering/textures/Texture2D.h"
#include "launcher/Scripts/Downloadable/Assets.h"
#include "launcher/Scripts/Downloadable/Game.h"
#include "launcher/Scripts/Downloadable/News.h"
#include "launcher/Scripts/Downloadable/Root.h"
#include "launcher/Scripts/Downloadable/Visual.h"
#include "launcher/Scripts/Misc/Utils.h"
#include "tests/launcher/LauncherTestSupport.h"

namespace {

using namespace Corvane::Launcher;
using Fault = testsupport::ContentServer::Fault;
using launchertest::ContentTreeTest;
using launchertest::ReadFile;

TEST_F(ContentTreeTest, AWholeContentTreeBecomesRecords) {
    // The build's own tag works beside the extra tags given to a call. It is what decides the
    // variant of news a, whose GetRawData call passes no tags.
    bridge.tags = {"ULORRA-BUILD"};
    auto helper = MakeHelper();
    // The helper just made is also the shared instance, which is why the fault and tag loops
    // further down reset it before they make another.
    EXPECT_EQ(helper, WebHelper::Instance());

    const auto rootText = Await(helper->GetText("content.yml"));
    ASSERT_TRUE(rootText);
    const auto root = Await(
        Root::Create(Utils::Deserialize<InitData>(*rootText), engine::Culture::English(), bridge.serverPath, helper));
    ASSERT_TRUE(root);
    EXPECT_EQ((std::vector<std::string>{"other", "ulorra"}), root->Games);
    ASSERT_EQ(3u, root->Assets->Icons.size());
    EXPECT_EQ(server.Url("/v2/icons/video.png"), root->Assets->Icons.at("video")->Url());
    EXPECT_EQ("Our games", Localizations::GetString("our-games"));

    // The extra tag picks the variant. The record's uri then becomes the address of the node
    // itself, without the content.yml that was fetched to read it.
    auto homeData = Await(helper->GetRawData("ulorra", {"home"}));
    ASSERT_TRUE(homeData);
    EXPECT_EQ("home", homeData->tag);
    EXPECT_EQ(server.Url("/v2/ulorra"), homeData->uri) << "the document's own uri is replaced";
    auto home = std::make_shared<Game>("ulorra", *homeData, true, 0);
    auto otherData = Await(helper->GetRawData("other", {"away"}));
    ASSERT_TRUE(otherData);
    auto other = std::make_shared<Game>("other", *otherData, false, 1);
    std::vector<std::shared_ptr<News>> news;
    // A child is a full address below the server path, not a name inside the game's node, so it is
    // passed on as it stands. The loop index becomes the item's position.
    for (size_t i = 0; i < home->RawData().children.size(); ++i) {
        auto data = Await(helper->GetRawData(home->RawData().children[i]));
        ASSERT_TRUE(data);
        news.push_back(std::make_shared<News>(home->RawData().children[i], *data, home, static_cast<int>(i)));
    }
    // Texts, pictures and readiness are read only after these waits; the music has a Download of
    // its own, awaited for the clip it returns.
    ASSERT_TRUE(Settle(home->Download()));
    ASSERT_TRUE(Settle(other->Download()));
    for (auto& item : news) ASSERT_TRUE(Settle(item->Download()));
    const auto music = Await(home->Music()->Download());

    // Texts, in English, with the sheet's quoted line break.
    EXPECT_EQ("Ulorra", home->Text().Header());
    EXPECT_EQ("Guide Rir\r\nacross the dreams", home->Text().Body());
    EXPECT_EQ("Another game", other->Text().Header());
    EXPECT_EQ("A new level", news[0]->Text().Header());
    EXPECT_EQ("The \"big\" update", news[1]->Text().Header());
    // The build's tag chose news a's merged variant.
    EXPECT_EQ("clip.webm", news[0]->Link());
    EXPECT_EQ("https://video.example/watch?v=a", news[0]->Youtube());
    // Pictures, decoded at their size, their top row white as the fixture script drew them.
    ASSERT_TRUE(home->Thumbnail()->Value());
    const engine::Texture2D* thumb = home->Thumbnail()->Value()->Texture();
    ASSERT_NE(nullptr, thumb);
    EXPECT_EQ(16, thumb->width);
    EXPECT_EQ(9, thumb->height);
    // Texture rows run from the bottom, so in a picture nine rows high y = 8 is the top row and y
    // = 0 the lowest.
    EXPECT_EQ(255, thumb->GetPixel32(0, 8).r);
    EXPECT_EQ(120, thumb->GetPixel32(0, 0).r);
    // A negative bias makes sampling prefer a more detailed mip level, which keeps a scaled-down
    // picture sharper.
    EXPECT_EQ(-0.5f, thumb->mipMapBias);
    ASSERT_TRUE(home->Logo()->Value());
    ASSERT_TRUE(home->Background()->Value());
    ASSERT_TRUE(home->Particles() && home->Particles()->SpriteSheet->Value());
    EXPECT_EQ(4, home->Particles()->columns);
    ASSERT_TRUE(home->Color());
    EXPECT_FLOAT_EQ(0.2f, home->Color()->r);
    ASSERT_TRUE(music);
    EXPECT_NEAR(0.5f, music->length, 0.01f);
    for (auto& item : news) EXPECT_TRUE(item->IsReady());
    EXPECT_TRUE(home->IsReady());
    // Nothing failed, and nothing was fetched twice.
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty()) << log.Texts(engine::LogLevel::Error).front();
    // A count of exactly one proves two things: the file was really asked for, and whoever needed
    // it again shared the first request.
    for (const char* path : {"/v2/content.yml", "/v2/loc.csv", "/v2/ulorra/content.yml", "/v2/ulorra/thumb.png",
                             "/v2/icons/video.png", "/v2/news/a/t.png"})
        EXPECT_EQ(1, server.Requests(path)) << path;
}

TEST_F(ContentTreeTest, EachAddressIsRequestedOnceAndAFailureStaysFailed) {
    auto helper = MakeHelper();
    auto first = helper->GetText("content.yml");
    // The short and the full spelling lead to one address, so both calls must hand back the very
    // same task. The shared states are compared because equal results could also come from two
    // requests.
    auto second = helper->GetText(server.Url("/v2/content.yml"));
    EXPECT_EQ(engine::RuntimeAccess::TaskState(first), engine::RuntimeAccess::TaskState(second));
    Await(first);
    server.SetFault("/v2/none.yml", Fault::NotFound);
    EXPECT_FALSE(Await(helper->GetText("none.yml")));
    // The failed task is handed out again. It is already complete without another frame being run,
    // and the request count stays at 1.
    auto again = helper->GetText("none.yml");
    EXPECT_TRUE(again.IsCompleted());
    EXPECT_FALSE(again.Result());
    EXPECT_EQ(1, server.Requests("/v2/none.yml"));
    EXPECT_EQ(1, server.Requests("/v2/content.yml"));
    // The address was asked for twice, but the failure is logged only by the one request that was
    // made.
    EXPECT_EQ(1, log.Count("(HTTP/1.1 404 Not Found) Failed to retrieve text at path " + server.Url("/v2/none.yml")));
    // Two callers of one node share its task and see one variant.
    auto a = helper->GetRawData("ulorra", {"home"});
    // Once the node's task exists, the tags of a later call no longer matter: this one asks for
    // away and still gets home.
    auto b = helper->GetRawData("ulorra", {"away"});
    EXPECT_EQ(engine::RuntimeAccess::TaskState(a), engine::RuntimeAccess::TaskState(b));
    EXPECT_EQ("home", Await(b)->tag);
}

// Decides which helper call a row goes through and which file gets the fault: the node's
// content.yml, its thumb.png or its theme.ogg.
enum class Kind { Node, Picture, Sound };

// One fault with its expected outcome. The argument is handed to SetFault unchanged, for instance
// the target address of a redirect, and stays empty for faults that need none.
struct FaultRow {
    const char* what;
    Kind kind;
    Fault fault;
    std::string argument;
    bool succeeds;
    // Empty in the rows that succeed, because the loop moves on to the next row before it would be
    // compared.
    const char* line;  // in the one error line
};

TEST_F(ContentTreeTest, EveryServerFaultGivesOneLineAndNoValue) {
    // The last two rows are oddities that do no harm: a wrong content type and a byte-order mark
    // still give a value and leave the error log empty.
    const FaultRow rows[] = {
        {"404", Kind::Node, Fault::NotFound, "", false, "(HTTP/1.1 404 Not Found) Failed to retrieve text at path"},
        {"500", Kind::Picture, Fault::ServerError, "", false,
         "(HTTP/1.1 500 Internal Server Error) Failed to retrieve visuals"},
        {"empty document", Kind::Node, Fault::EmptyBody, "", false, "holds no document"},
        {"empty picture", Kind::Picture, Fault::EmptyBody, "", false, "no PNG, JPEG or GIF picture"},
        {"garbage document", Kind::Node, Fault::Garbage, "", false, "Failed to read the content document of"},
        {"garbage picture", Kind::Picture, Fault::Garbage, "", false, "no PNG, JPEG or GIF picture"},
        {"garbage sound", Kind::Sound, Fault::Garbage, "", false, "no WAV or Ogg Vorbis sound"},
        {"cut short", Kind::Picture, Fault::CutShort, "", false, "transfer closed"},
        {"slow drip", Kind::Node, Fault::SlowDrip, "300", false, "timed out"},
        {"hang", Kind::Sound, Fault::Hang, "", false, "timed out"},
        {"oversized", Kind::Node, Fault::Oversized, "", false, "larger than 1048576 bytes"},
        {"redirect to ftp", Kind::Node, Fault::Redirect, "ftp://127.0.0.1/x", false, "ftp"},
        {"redirect to a file", Kind::Picture, Fault::Redirect, "file:///etc/passwd", false, "file"},
        {"redirect to javascript", Kind::Node, Fault::Redirect, "javascript:alert(1)", false,
         "Failed to retrieve text"},
        {"wrong content type", Kind::Picture, Fault::WrongContentType, "", true, ""},
        {"byte-order mark", Kind::Node, Fault::ByteOrderMark, "", true, ""},
    };
    for (const FaultRow& row : rows) {
        SCOPED_TRACE(row.what);
        // Rows share paths, so without the reset a later row would get the remembered task of an
        // earlier one and its own fault would never be met. The log is cleared so that the error
        // count belongs to this row alone.
        WebHelper::Reset();
        log.Clear();
        auto helper = MakeHelper();
        // One second keeps the hanging and dripping rows short. The limit of three seconds below
        // leaves room for the time-out to be noticed and reported.
        helper->timeoutSeconds = 1.0;
        const char* path = row.kind == Kind::Node      ? "/v2/ulorra/content.yml"
                           : row.kind == Kind::Picture ? "/v2/ulorra/thumb.png"
                                                       : "/v2/ulorra/theme.ogg";
        server.ClearFaults();
        server.SetFault(path, row.fault, row.argument);
        const auto start = std::chrono::steady_clock::now();
        bool got = false;
        if (row.kind == Kind::Node) {
            got = Await(helper->GetRawData("ulorra")).has_value();
        } else if (row.kind == Kind::Picture) {
            // GetVisual gives no task at all when the extension names neither a picture nor a
            // video, so the task is checked before it is dereferenced.
            auto task = helper->GetVisual("ulorra/thumb.png");
            ASSERT_TRUE(task);
            got = Await(*task) != nullptr;
        } else {
            got = Await(helper->GetAudio("ulorra/theme.ogg")).Get() != nullptr;
        }
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3)) << "past its time-out";
        EXPECT_EQ(row.succeeds, got);
        const auto errors = log.Texts(engine::LogLevel::Error);
        if (row.succeeds) {
            EXPECT_TRUE(errors.empty());
            continue;
        }
        // The message is built only when the count is not 1. A list that is not empty then holds
        // at least two entries, so errors[1] exists.
        ASSERT_EQ(1u, errors.size()) << (errors.empty() ? "" : errors[1]);
        EXPECT_NE(std::string::npos, errors[0].find(row.line)) << errors[0];
        EXPECT_NE(std::string::npos, errors[0].find(server.Url(path))) << "the line names the address";
    }
}

TEST_F(ContentTreeTest, PicturesAndSoundsAreCheckedBeforeTheyAreDecoded) {
    // One pixel too wide but only two high. That is 8194 pixels, far fewer than 4096 x 4096, so
    // the limit has to hold for each side and not for the area.
    auto huge = std::make_unique<engine::Texture2D>(4097, 2);
    server.AddFile("/v2/huge.png", [&] {
        const auto png = huge->EncodeToPNG();
        return std::string(png.begin(), png.end());
    }());
    // Sound bytes under a picture's name: the extension lets the request through, and the bytes
    // themselves are then refused.
    server.AddFile("/v2/named.png", ReadFile(ULORRA_TEST_DATA "/launcher/v2/news/b/jingle.wav"));
    // The reverse case: the bytes are playable Ogg Vorbis, yet the mp3 name alone is enough for a
    // refusal.
    server.AddFile("/v2/song.mp3", ReadFile(ULORRA_TEST_DATA "/launcher/v2/ulorra/theme.ogg"));
    server.AddFile("/v2/long.wav", [] {
        // A WAV header announcing more than ten minutes of sound, with its samples.
        const uint32_t rate = 8000, frames = rate * 601;
        // The four zero bytes keep the place of the RIFF size, which is known only once the
        // samples have been appended.
        std::string wav = "RIFF" + std::string(4, '\0') + "WAVEfmt ";
        // Both helpers append a number in the machine's own byte order. WAV fields are
        // little-endian, so the header is right on a little-endian host.
        auto u32 = [&](uint32_t v) { wav.append(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](uint16_t v) { wav.append(reinterpret_cast<const char*>(&v), 2); };
        // A format chunk of 16 bytes: PCM, one channel, 8000 samples a second, 8000 bytes a
        // second, one byte per frame, 8 bits per sample. With one byte per frame, the data size
        // below equals the number of frames.
        u32(16), u16(1), u16(1), u32(rate), u32(rate), u16(1), u16(8);
        wav += "data";
        u32(frames);
        // In unsigned 8-bit sound 0x80 is the middle value, so this is silence: 8000 x 601 =
        // 4808000 bytes, one second over the limit of 600.
        wav.append(frames, '\x80');
        // The RIFF size leaves out its own first eight bytes. With a 44-byte header that is
        // 4808044 - 8 = 4808036, written at offset 4 right behind the letters RIFF.
        const uint32_t riff = static_cast<uint32_t>(wav.size() - 8);
        std::memcpy(&wav[4], &riff, 4);
        return wav;
    }());
    auto helper = MakeHelper();
    EXPECT_EQ(nullptr, Await(*helper->GetVisual("huge.png")));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "more than 4096 x 4096"));
    EXPECT_EQ(nullptr, Await(*helper->GetVisual("named.png")));
    EXPECT_FALSE(Await(helper->GetAudio("song.mp3")));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "only WAV and Ogg Vorbis sound is played"));
    EXPECT_FALSE(Await(helper->GetAudio("long.wav")));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "longer than 600 seconds"));
    EXPECT_TRUE(Await(helper->GetAudio("news/b/jingle.wav")));
    // An address without a known extension: the format is found from the bytes.
    server.AddFile("/v2/tune", ReadFile(ULORRA_TEST_DATA "/launcher/v2/ulorra/theme.ogg"));
    EXPECT_TRUE(Await(helper->GetAudio("tune")));
}

TEST_F(ContentTreeTest, AddressesAndExtensionsAsTheContentNamesThem) {
    auto helper = MakeHelper();
    const std::string s = bridge.serverPath;
    EXPECT_EQ(s + "/news/a", helper->CreateUri("news/a"));
    EXPECT_EQ("https://cdn.example/x.png", helper->CreateUri("https://cdn.example/x.png"));
    // Only a lower-case "http" start counts as absolute, so a capital scheme is joined to the server path.
    EXPECT_EQ(s + "/HTTP://cdn.example/x.png", helper->CreateUri("HTTP://cdn.example/x.png"));
    // The four letters http are all that is looked at, so this name counts as absolute and gets no
    // server path.
    EXPECT_EQ("httpfoo", helper->CreateUri("httpfoo"));

    // One address with the answers of both lookups. They are asked for every row, so a sound must
    // also be no picture or video, and a picture no sound.
    struct Row {
        const char* address;
        WebHelper::MediaKind kind;
        WebHelper::AudioType audio;
    };
    using K = WebHelper::MediaKind;
    using A = WebHelper::AudioType;
    // Letter case is ignored, so PNG and WebM are known. A query stays part of the extension, so
    // "png?v=2" or "mp3?v=1" matches nothing.
    const Row rows[] = {
        {"a/b.PNG", K::Image, A::Unknown},     {"b.jpeg", K::Image, A::Unknown},
        {"b.gif", K::Image, A::Unknown},       {"cover.png?v=2", K::None, A::Unknown},
        {"clip.WebM", K::Video, A::Unknown},   {"clip.ts", K::Video, A::Unknown},
        {"clip.mp4?t=3", K::None, A::Unknown}, {"song.ogg", K::None, A::OggVorbis},
        {"song.acc", K::None, A::Aac},         {"song.aac", K::None, A::Unknown},
        {"song.mp3?v=1", K::None, A::Unknown}, {"track.xm", K::None, A::Xm},
        {"noextension", K::None, A::Unknown},  {"http://h:1/v2/node/", K::None, A::Unknown},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.address);
        EXPECT_EQ(row.kind, WebHelper::MediaKindOf(row.address));
        EXPECT_EQ(row.audio, WebHelper::AudioTypeOf(row.address));
    }
    // Without a dot the whole address comes back instead of an empty string, and that matches no
    // known format.
    EXPECT_EQ("noextension", WebHelper::Extension("noextension"));
    // A query defeats the extension: no task at all.
    EXPECT_FALSE(helper->GetVisual("cover.png?v=2"));
    // The name in capitals is enough to get a task. It is not awaited, so this says nothing about
    // the file behind it.
    EXPECT_TRUE(helper->GetVisual("ulorra/thumb.PNG"));
}

TEST_F(ContentTreeTest, TheVariantByTags) {
    // Every variant in these documents has a text key of its own, so the first key tells which one
    // was chosen.
    server.AddFile("/v2/tagged/content.yml", "- {tag: away, text: [a]}\n- {tag: Home, text: [h]}\n- {text: [n]}\n");
    server.AddFile("/v2/untagged/content.yml", "- {text: [n]}\n- {tag: beta, text: [b]}\n");
    server.AddFile("/v2/empty/content.yml", "[]\n");
    struct Row {
        const char* node;
        // Build tags reach the helper through the bridge and extra tags through the call. Neither
        // source outranks the other: with AWAY from the build and home from the call both variants
        // match, and the document's order decides.
        std::set<std::string> buildTags;
        std::vector<std::string> extraTags;
        const char* chosen;  // the first text key of the chosen variant; null: none
    };
    const Row rows[] = {
        {"tagged", {}, {"home"}, "h"},        // ignoring case
        {"tagged", {}, {}, "a"},              // nothing matches: the first
        {"tagged", {"AWAY"}, {"home"}, "a"},  // the first matching in document order
        {"untagged", {}, {""}, "n"},          // an untagged variant never matches, but is the first
        {"untagged", {"beta"}, {}, "b"},
        {"empty", {}, {}, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.node << " " << (row.chosen ? row.chosen : "none"));
        // Node names repeat between rows, and a remembered task would bring back the variant of an
        // earlier row. The row's tags are in the bridge before its helper is made.
        WebHelper::Reset();
        bridge.tags = row.buildTags;
        auto helper = MakeHelper();
        const auto variant = Await(helper->GetRawData(row.node, row.extraTags));
        // An empty list of variants gives an empty result, so this row ends before anything is
        // dereferenced.
        if (!row.chosen) {
            EXPECT_FALSE(variant);
            continue;
        }
        ASSERT_TRUE(variant);
        EXPECT_EQ(row.chosen, variant->text->at(0));
    }
}

}  // namespace
