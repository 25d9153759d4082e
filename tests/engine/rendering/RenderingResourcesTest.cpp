#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/EngineTypes.h"
#include "engine/gui/GuiTypes.h"
#include "engine/registry/TypeInfo.h"
#include "engine/rendering/RenderingTypes.h"
#include "engine/rendering/materials/Material.h"
#include "engine/rendering/materials/Shader.h"
#include "engine/rendering/meshes/Mesh.h"
#include "engine/rendering/meshes/MeshFilter.h"
#include "engine/rendering/textures/Texture2D.h"
#include "engine/resources/Resources.h"
#include "support/EngineFixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Pictures, meshes and materials below a resources folder, loaded by path as the game's data names them.
class RenderingResourcesTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterEngineTypes(TypeRegistry::Get());
        RegisterGuiTypes(TypeRegistry::Get());
        RegisterRenderingTypes(TypeRegistry::Get());
        root = fs::temp_directory_path() / ("rendering-resources-" + std::to_string(::getpid()));
        fs::create_directories(root / "Pics");
        fs::create_directories(root / "Meshes");
        fs::create_directories(root / "Materials");
        Texture2D dot(2, 1);
        dot.SetPixel(0, 0, Color::Red());
        dot.SetPixel(1, 0, Color::Blue());
        const auto png = dot.EncodeToPNG();
        std::ofstream(root / "Pics" / "Dot.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), png.size());
        std::ofstream(root / "Pics" / "Bad.png") << "not a picture";
        // A picture's header with its pixel data cut off.
        std::ofstream(root / "Pics" / "Cut.png", std::ios::binary).write(reinterpret_cast<const char*>(png.data()), 40);
        std::ofstream(root / "Meshes" / "Tri.mesh") << "v 0 0 0\nv 0 1 0\nv 1 0 0\nf 0 1 2\n";
        std::ofstream(root / "Meshes" / "Bad.mesh") << "v 0 0 0\nf 0 1 2\n";
        std::ofstream(root / "Materials" / "Dotted.yaml") << "type: Material\nshader: Unlit\ntexture: "
                                                             "Pics/Dot\ntiling: [2, 1]\n";
        previousRoot = Resources::Root();
        Resources::SetRoot(root.string());
        Resources::ClearCache();
    }
    void TearDown() override {
        Resources::SetRoot(previousRoot);
        Resources::ClearCache();
        fs::remove_all(root);
        EngineTest::TearDown();
    }
    fs::path root;
    std::string previousRoot;
};

TEST_F(RenderingResourcesTest, PicturesMeshesAndMaterialsLoadByPathAndBrokenFilesAreNamed) {
    Texture2D* dot = Resources::Load<Texture2D>("Pics/Dot");
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->width, 2);
    EXPECT_EQ(dot->GetPixel32(0, 0), Color::Red().ToColor32());
    EXPECT_EQ(dot->GetPixel32(1, 0), Color::Blue().ToColor32());
    EXPECT_EQ(Texture2D::LoadResource("Pics/Dot"), dot);  // cached

    Mesh* tri = Mesh::LoadResource("Meshes/Tri");
    ASSERT_NE(tri, nullptr);
    EXPECT_EQ(tri->Triangles().size(), 3u);
    GameObject* shape = GameObject::Create("Shape");
    auto* filter = shape->AddComponent<MeshFilter>();
    filter->SetMeshName("Meshes/Tri");
    EXPECT_EQ(filter->GetMesh(), tri);

    Material* dotted = Material::LoadResource("Materials/Dotted");
    ASSERT_NE(dotted, nullptr);
    EXPECT_EQ(dotted->GetShader(), Shader::Find("Unlit"));
    EXPECT_EQ(dotted->MainTexture(), dot);
    EXPECT_EQ(dotted->GetTextureScale("_MainTex"), Vector2(2, 1));

    EXPECT_EQ(Texture2D::LoadResource("Pics/Bad"), nullptr);
    EXPECT_EQ(Mesh::LoadResource("Meshes/Bad"), nullptr);
    EXPECT_EQ(Texture2D::LoadResource("Pics/Missing"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Pics/Bad.png:1: not a PNG or JPEG picture"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Meshes/Bad.mesh:2:"));
}

// The filter keeps the mesh its name gave: a new name is looked up, a name that gives nothing is reported once
// however often the renderer asks, and a kept mesh destroyed since is loaded again.
TEST_F(RenderingResourcesTest, AMeshFilterFollowsItsNameAndReportsAMissingMeshOnce) {
    auto* filter = GameObject::Create("Shape")->AddComponent<MeshFilter>();
    filter->SetMeshName("Meshes/Tri");
    Mesh* tri = filter->GetMesh();
    ASSERT_NE(tri, nullptr);
    EXPECT_EQ(tri->Triangles().size(), 3u);
    filter->SetMeshName("Cube");
    EXPECT_EQ(filter->GetMesh(), Mesh::GetPrimitive(PrimitiveType::Cube));

    filter->SetMeshName("Meshes/Missing");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(filter->GetMesh(), nullptr);
    EXPECT_EQ(log.Count("Meshes/Missing"), 1);
    filter->SetMeshName("Meshes/Missing");
    EXPECT_EQ(filter->GetMesh(), nullptr);
    EXPECT_EQ(log.Count("Meshes/Missing"), 1) << "the same name again is no change";

    filter->SetMeshName("Meshes/Tri");
    Object::DestroyImmediate(filter->GetMesh());
    Resources::ClearCache();
    Mesh* again = filter->GetMesh();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Triangles().size(), 3u);
}

TEST_F(RenderingResourcesTest, PicturesAreDecodedOnTheirFirstUseAndACutOneShowsTransparent) {
    Texture2D* dot = Texture2D::LoadResource("Pics/Dot");
    ASSERT_NE(dot, nullptr);
    EXPECT_FALSE(dot->IsDecoded()) << "loading reads the size alone";
    EXPECT_EQ(dot->width, 2);
    EXPECT_EQ(dot->height, 1);
    EXPECT_EQ(dot->GetPixels32().size(), 2u);
    EXPECT_TRUE(dot->IsDecoded());
    EXPECT_EQ(dot->GetPixel32(1, 0), Color::Blue().ToColor32());

    Texture2D* cut = Texture2D::LoadResource("Pics/Cut");
    ASSERT_NE(cut, nullptr) << "its header is whole";
    EXPECT_EQ(cut->width, 2);
    EXPECT_FALSE(log.Contains(LogLevel::Error, "cannot be decoded"));
    EXPECT_FALSE(cut->Decode());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "The picture 'Cut' cannot be decoded; it shows transparent."));
    EXPECT_EQ(cut->GetPixel32(0, 0), Color32()) << "transparent, at its size";
    EXPECT_EQ(cut->GetPixels32().size(), 2u);
}

// Pixels made on first use (video frames): made once, at the size set beforehand, and not at all when written over.
TEST_F(RenderingResourcesTest, PixelsMadeLaterAreMadeOnceOnFirstUseOrNotAtAllWhenReplaced) {
    Texture2D texture;
    int fills = 0;
    const auto fill = [&fills](std::vector<Color32>& pixels) {
        ++fills;
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = Color32{static_cast<uint8_t>(i), 0, 0, 255};
    };
    const uint64_t version = texture.Version();
    texture.SetPixelsLater(3, 2, fill);
    EXPECT_EQ(texture.width, 3);
    EXPECT_EQ(texture.height, 2);
    EXPECT_NE(texture.Version(), version) << "the backend uploads it anew";
    EXPECT_FALSE(texture.IsDecoded());
    EXPECT_EQ(fills, 0);
    EXPECT_EQ(texture.GetPixel32(2, 1).r, 5);
    EXPECT_EQ(texture.GetPixels32().size(), 6u);
    EXPECT_EQ(fills, 1);

    texture.SetPixelsLater(3, 2, fill);
    texture.SetPixels32(1, 1, {Color32{9, 9, 9, 255}});
    EXPECT_EQ(texture.GetPixel32(0, 0).r, 9);
    texture.SetPixelsLater(3, 2, fill);
    texture.Reinitialize(2, 2);
    EXPECT_EQ(texture.GetPixel32(1, 1), Color32());
    EXPECT_EQ(fills, 1) << "pixels written over are never made";
}

}  // namespace

// A PNG whose chunk lengths run past the end of its bytes is refused before the decoder reserves room for them, and
// a header that reads as a picture of no size is no picture.
TEST(PictureDecoding, APngWhoseChunksClaimMoreThanItHoldsIsRefused) {
    Texture2D dot(2, 1);
    const std::vector<uint8_t> png = dot.EncodeToPNG();
    // Eight bytes of signature, then IHDR (a length of 13 and 12 bytes of frame), then the first data chunk.
    const size_t idat = 8 + 12 + 13;
    struct Row {
        const char* what;
        std::vector<uint8_t> bytes;
        bool decodes;
    };
    std::vector<Row> rows = {{"whole", png, true}};
    std::vector<uint8_t> huge = png;  // the data chunk claims almost 4 GB
    huge[idat] = 0xff, huge[idat + 1] = 0xff, huge[idat + 2] = 0x61, huge[idat + 3] = 0x90;
    rows.push_back({"a data chunk of gigabytes", huge, false});
    rows.push_back({"cut inside a chunk", std::vector<uint8_t>(png.begin(), png.begin() + idat + 14), false});
    rows.push_back({"no end chunk", std::vector<uint8_t>(png.begin(), png.end() - 12), false});
    const char header[] = "P5N\r\x89\nG\x1a\n";  // a picture header of another kind that reads as no size
    rows.push_back({"a header of no size", std::vector<uint8_t>(header, header + sizeof header - 1), false});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        int width = 0, height = 0;
        std::vector<Color32> pixels;
        EXPECT_EQ(row.decodes, Texture2D::DecodeImage(row.bytes.data(), row.bytes.size(), width, height, pixels));
        if (row.decodes) {
            EXPECT_EQ(2u, pixels.size());
        }
    }
}
