/*
 * Checks where a material's values come from and who owns the materials a renderer uses. A named
 * value is looked up on the material first, then among the shader globals, then falls to a default
 * that depends on its kind. Renderers start on a shared material and switch to a copy of their own
 * the first time GetMaterial or GetMaterials is called, so the order of these calls decides which
 * instance a later change reaches. Property names turn into ids by a hash, and globals are state
 * shared by all materials.
 */
#include "engine/rendering/materials/Material.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/rendering/materials/Shader.h"
#include "engine/rendering/meshes/MeshFilter.h"
#include "engine/rendering/meshes/MeshRenderer.h"
#include "engine/rendering/textures/Texture2D.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class MaterialTest : public testsupport::EngineTest {
protected:
    // Passing null is allowed and gives a renderer without a material, which the tests use for the
    // default and for handing a copy on.
    MeshRenderer* MakeRenderer(Material* shared) {
        GameObject* o = GameObject::Create("Box");
        o->AddComponent<MeshFilter>()->SetMeshName("Cube");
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

    // This call has a side effect: it makes the copy and puts it in the renderer's slot, so
    // SharedMaterial returns the copy from then on.
    Material* own = first->GetMaterial();
    ASSERT_NE(own, shared);
    EXPECT_EQ(first->GetMaterial(), own);
    EXPECT_EQ(first->SharedMaterial(), own);  // the renderer now draws with its copy
    own->SetColor("_Color", {1, 0, 0, 0.5f});
    EXPECT_EQ(shared->GetColor(), Color(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_EQ(second->SharedMaterial(), shared);

    // Handing the copy to another renderer shares that very instance: both see every later change.
    second->SetMaterial(own);
    // No copy of the copy is made: a material given through SetMaterial counts as the renderer's
    // own, while one given through SetSharedMaterial is copied on first access.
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
    // The same name is read three times: 0 with nothing set, 0.7 from the global, then 0.2 once
    // the material has its own value.
    EXPECT_FLOAT_EQ(m->GetFloat("_GlobalLight"), 0.0f);
    Shader::SetGlobalFloat("_GlobalLight", 0.7f);
    EXPECT_FLOAT_EQ(m->GetFloat("_GlobalLight"), 0.7f);
    m->SetFloat("_GlobalLight", 0.2f);  // the material's own value wins
    EXPECT_FLOAT_EQ(m->GetFloat("_GlobalLight"), 0.2f);

    m->SetTextureOffset("_MainTex", {0.25f, 0.5f});
    m->SetTextureScale("_MainTex", {2, 3});
    // Scale and offset share one vector named after the texture with _ST added: scale in x and y,
    // offset in z and w. Scale (2, 3) and offset (0.25, 0.5) thus read as (2, 3, 0.25, 0.5).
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
    // Without any value set, the answer depends on the shader: this one reads _TintColor, the
    // Unlit one above does not.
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
    // Values are merged by name: those the source has overwrite the target's, and the rest of the
    // target stays as it was.
    target->CopyPropertiesFromMaterial(*source);
    EXPECT_EQ(target->GetColor(), Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_FLOAT_EQ(target->GetFloat("_Opacity"), 0.5f);
    EXPECT_EQ(target->GetTextureOffset("_MainTex"), Vector2(0.5f, 0));
    EXPECT_EQ(target->GetColor("_TintColor"), Color::Red());  // kept: the source has none
    EXPECT_EQ(target->GetShader(), Shader::Find("Lit"));      // the shader is not a property
    // A copy made from a material is independent of it.
    Material* copy = Material::CreateCopy(*source);
    copy->SetFloat("_Opacity", 1.0f);
    EXPECT_FLOAT_EQ(source->GetFloat("_Opacity"), 0.5f);
}

TEST_F(MaterialTest, AMaterialsOwnValueWinsOverTheGlobalOnlyWhereItWasSet) {
    Texture2D* own = Texture2D::Create(1, 1);
    Texture2D* global = Texture2D::Create(2, 2);
    // A quarter turn about y brings element (0, 0) close to 0, which tells it from the 1 of the
    // identity read when nothing is set and the 2 of the global scale.
    const Matrix4x4 turned = Matrix4x4::Rotate(Quaternion::Euler(0, 90, 0));
    // For each kind: set on the material, set globally, and what the read gives as text.
    struct Kind {
        const char* what;
        std::function<void(Material&)> setOwn;
        std::function<void()> setGlobal;
        // Every kind is turned into text so that one loop can compare them all. The vector is read
        // as x + y: its own (1, 0) gives 1 and the global (0, 7) gives 7.
        std::function<std::string(const Material&)> read;
        std::string none, ownValue, globalValue;
    } kinds[] = {
        {"colour", [](Material& m) { m.SetColor("_Tint", Color::Red()); },
         [] { Shader::SetGlobalColor(Shader::PropertyToID("_Tint"), Color::Blue()); },
         [](const Material& m) {
             // Red and blue are enough to tell the cases apart: 255,0 is the material's red, 0,255
             // the global blue. An unset named colour gives 0,0, unlike the main colour, which
             // defaults to white.
             const Color32 c = m.GetColor("_Tint").ToColor32();
             return std::to_string(c.r) + "," + std::to_string(c.b);
         },
         "0,0", "255,0", "0,255"},
        {"float", [](Material& m) { m.SetFloat("_Amount", 2.0f); }, [] { Shader::SetGlobalFloat("_Amount", 3.0f); },
         [](const Material& m) { return std::to_string(m.GetFloat("_Amount")); }, "0.000000", "2.000000", "3.000000"},
        {"int", [](Material& m) { m.SetInt("_Steps", 4); },
         [] { Shader::SetGlobalInt(Shader::PropertyToID("_Steps"), 5); },
         [](const Material& m) { return std::to_string(m.GetInt("_Steps")); }, "0", "4", "5"},
        {"matrix", [&](Material& m) { m.SetMatrix("_Turn", turned); },
         [&] {
             Shader::SetGlobalMatrix(Shader::PropertyToID("_Turn"), Matrix4x4::Scale({2, 2, 2}));
         },
         [](const Material& m) { return std::to_string(m.GetMatrix("_Turn").Get(0, 0)); }, "1.000000",
         std::to_string(turned.Get(0, 0)), "2.000000"},
        {"texture", [&](Material& m) { m.SetTexture("_Detail", own); },
         [&] { Shader::SetGlobalTexture(Shader::PropertyToID("_Detail"), global); },
         [](const Material& m) {
             const Texture* t = m.GetTexture("_Detail");
             // The width identifies the texture, as the material's is 1 wide and the global one 2.
             return t ? std::to_string(t->width) : std::string("none");
         },
         "none", "1", "2"},
        {"vector", [](Material& m) { m.SetVector("_Wind", Vector4(1, 0, 0, 0)); },
         [] { Shader::SetGlobalVector(Shader::PropertyToID("_Wind"), Vector4(0, 7, 0, 0)); },
         [](const Material& m) { return std::to_string(m.GetVector("_Wind").x + m.GetVector("_Wind").y); }, "0.000000",
         "1.000000", "7.000000"},
    };
    for (const Kind& k : kinds) {
        // Globals outlive the materials, so they are cleared before each kind; otherwise the first
        // read could find a value set earlier.
        Shader::ResetGlobals();
        Material* bare = Material::Create(Shader::Find("Unlit"));
        Material* set = Material::Create(Shader::Find("Unlit"));
        k.setOwn(*set);
        EXPECT_EQ(k.read(*bare), k.none) << k.what << ": neither";
        EXPECT_EQ(k.read(*set), k.ownValue) << k.what << ": own only";
        // Set after the material's own value, so the last check also shows that a later global
        // does not replace it.
        k.setGlobal();
        EXPECT_EQ(k.read(*bare), k.globalValue) << k.what << ": the global where the material has none";
        EXPECT_EQ(k.read(*set), k.ownValue) << k.what << ": its own over the global";
    }
    // What the drawing backends ask before falling back on a shader's own default.
    Material* m = Material::Create(Shader::Find("Unlit"));
    const int opacity = Shader::PropertyToID("_Opacity");
    EXPECT_FALSE(m->HasValue(opacity));
    Shader::SetGlobalFloat(opacity, 0.5f);
    // The material still has no value of its own here; a global under the id is enough for a yes.
    EXPECT_TRUE(m->HasValue(opacity));
}

TEST_F(MaterialTest, PropertyIdsAreTheEngineNameHashAndTwoNamesOfOneIdAreReported) {
    EXPECT_EQ(Shader::PropertyToID("_MainTex"), Animator::StringToHash("_MainTex"));
    EXPECT_EQ(Shader::PropertyName(Shader::PropertyToID("_MainTex")), "_MainTex");
    EXPECT_FALSE(log.Contains(LogLevel::Error, "same id"));
    // Two words known to share an FNV-1a hash.
    const int first = Shader::PropertyToID("costarring");
    // Both names keep the one id, so a value set under either is found under the other. The clash
    // is only logged, when the second name is first seen.
    EXPECT_EQ(Shader::PropertyToID("liquid"), first);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'costarring' and 'liquid' have the same id"));
}

TEST_F(MaterialTest, EverySlotGetsItsOwnCopyOnceAndTheCopiesGoWithTheRenderer) {
    Material* a = Material::Create(Shader::Find("Lit"));
    Material* b = Material::Create(Shader::Find("Unlit"));
    MeshRenderer* r = MakeRenderer(a);
    r->SetSharedMaterials({a, b});
    const std::vector<Material*> copies = r->GetMaterials();
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_NE(copies[0], a);
    EXPECT_NE(copies[1], b);
    EXPECT_EQ(copies[1]->GetShader(), Shader::Find("Unlit"));
    // Compares pointers, so equal lists mean the same instances in the same slots.
    EXPECT_EQ(r->GetMaterials(), copies) << "made once";
    EXPECT_EQ(r->GetMaterial(), copies[0]);
    // A copy handed on to another renderer stays with it.
    MeshRenderer* heir = MakeRenderer(nullptr);
    // From here two renderers hold this copy, so it must outlive the one that made it, while
    // copies[0] has no other holder.
    heir->SetMaterial(copies[1]);
    // Watched without a handle of our own: a handle would keep it.
    const std::weak_ptr<ObjectControl> first = copies[0]->Control();
    // Frames are run after Destroy so that the renderer and the copy it alone holds are gone
    // before the check. The raw pointer copies[0] must not be used after this.
    Object::Destroy(r->GetGameObject());
    Frames(2);
    // Either outcome counts as gone: the control block has been freed, or something still holds it
    // but its object is null.
    EXPECT_TRUE(first.expired() || !first.lock()->object);
    EXPECT_EQ(heir->GetMaterial(), copies[1]);
    EXPECT_EQ(a->GetShader(), Shader::Find("Lit")) << "the shared ones stay";
}

}  // namespace
