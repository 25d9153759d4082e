#include "engine/rendering/Material.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/Shader.h"
#include "engine/rendering/Texture2D.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class MaterialTest : public testsupport::EngineTest {
protected:
    MeshRenderer* MakeRenderer(Material* shared) {
        GameObject* o = GameObject::Create("Box");
        o->AddComponent<MeshFilter>()->mesh = "Cube";
        auto* r = o->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(shared);
        return r;
    }
};

TEST_F(MaterialTest, OwnMaterialIsOneCopyOnEveryAccessAndLeavesTheSharedOneAlone) {
    Material* shared = Material::Create(Shader::Find("Lit"));
    shared->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    MeshRenderer* first = MakeRenderer(shared);
    MeshRenderer* second = MakeRenderer(shared);

    Material* own = first->GetMaterial();
    ASSERT_NE(own, shared);
    EXPECT_EQ(first->GetMaterial(), own);
    EXPECT_EQ(first->SharedMaterial(), own);  // the renderer now draws with its copy
    own->SetColor("_Color", {1, 0, 0, 0.5f});
    EXPECT_EQ(shared->GetColor(), Color(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_EQ(second->SharedMaterial(), shared);

    // Handing the copy to another renderer shares that very instance: both see every later change.
    second->SetMaterial(own);
    EXPECT_EQ(second->GetMaterial(), own);
    own->SetFloat("_Opacity", 0.25f);
    EXPECT_FLOAT_EQ(second->GetMaterial()->GetFloat("_Opacity"), 0.25f);

    // A renderer without any material gets its own default one on first access.
    MeshRenderer* bare = MakeRenderer(nullptr);
    Material* made = bare->GetMaterial();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(bare->GetMaterial(), made);
}

TEST_F(MaterialTest, NamedValuesReadBackWithDefaultsAndGlobals) {
    Material* m = Material::Create(Shader::Find("Unlit"));
    // Values never set: white main colour, no texture scale change, the global of that name, or zero.
    EXPECT_EQ(m->GetColor(), Color::White());
    EXPECT_EQ(m->GetTextureScale("_MainTex"), Vector2(1, 1));
    EXPECT_FLOAT_EQ(m->GetFloat("_GlobalLight"), 0.0f);
    Shader::SetGlobalFloat("_GlobalLight", 0.7f);
    EXPECT_FLOAT_EQ(m->GetFloat("_GlobalLight"), 0.7f);
    m->SetFloat("_GlobalLight", 0.2f);  // the material's own value wins
    EXPECT_FLOAT_EQ(m->GetFloat("_GlobalLight"), 0.2f);

    m->SetTextureOffset("_MainTex", {0.25f, 0.5f});
    m->SetTextureScale("_MainTex", {2, 3});
    EXPECT_EQ(m->GetVector("_MainTex_ST"), Vector4(2, 3, 0.25f, 0.5f));
    Matrix4x4 rotation = Matrix4x4::Rotate(Quaternion::Euler(0, 30, 0));
    m->SetMatrix("_Rotation", rotation);
    EXPECT_EQ(m->GetMatrix("_Rotation"), rotation);
    Texture2D* t = Texture2D::Create(2, 2);
    m->SetTexture("_SecTex", t);
    EXPECT_EQ(m->GetTexture(Shader::PropertyToID("_SecTex")), t);
    EXPECT_EQ(Shader::PropertyToID("_SecTex"), Shader::PropertyToID("_SecTex"));
    EXPECT_NE(Shader::PropertyToID("_SecTex"), Shader::PropertyToID("_MainTex"));

    // What the shader reads counts as a property before it is set; unknown names only once set.
    EXPECT_TRUE(m->HasProperty("_MainTex"));
    EXPECT_FALSE(m->HasProperty("_TintColor"));
    EXPECT_TRUE(Material::Create(Shader::Find("Additive"))->HasProperty("_TintColor"));
    EXPECT_TRUE(m->HasProperty("_SecTex"));
}

TEST_F(MaterialTest, CopyingPropertiesTakesEveryValueOfTheOther) {
    Material* source = Material::Create(Shader::Find("Transparent"));
    source->SetColor({0.1f, 0.2f, 0.3f, 0.4f});
    source->SetFloat("_Opacity", 0.5f);
    source->SetTextureOffset("_MainTex", {0.5f, 0});
    Material* target = Material::Create(Shader::Find("Lit"));
    target->SetColor("_TintColor", Color::Red());
    target->CopyPropertiesFromMaterial(*source);
    EXPECT_EQ(target->GetColor(), Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_FLOAT_EQ(target->GetFloat("_Opacity"), 0.5f);
    EXPECT_EQ(target->GetTextureOffset("_MainTex"), Vector2(0.5f, 0));
    EXPECT_EQ(target->GetColor("_TintColor"), Color::Red());  // kept: the source has none
    EXPECT_EQ(target->GetShader(), Shader::Find("Lit"));     // the shader is not a property
    // A copy made from a material is independent of it.
    Material* copy = Material::CreateCopy(*source);
    copy->SetFloat("_Opacity", 1.0f);
    EXPECT_FLOAT_EQ(source->GetFloat("_Opacity"), 0.5f);
}

}  // namespace
