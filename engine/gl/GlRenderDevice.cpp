/*
 * Draws meshes, particle quads and full-screen copies with OpenGL 3.3, uploading meshes and
 * textures the first time they are used and again when their version changes. A pass starts with
 * BeginPass or BeginPostProcess, which choose the camera's rectangle; SetPassState then supplies
 * the matrices and lights, and Draw picks a program, loads the material and issues the call. The
 * bound program, bound material and pass serial are remembered so that repeated draws skip state
 * already set, and code that changes GL state behind Draw's back must clear them. Native handles
 * live in the meshes and textures themselves, stamped with the serial of the device that made
 * them. A current GL context is needed throughout, the destructor included.
 */
#include "engine/gl/GlRenderDevice.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "engine/core/Logger.h"
#include "engine/gl/GlPostProcess.h"
#include "engine/gl/GlProgram.h"
#include "engine/gl/GlVertexArray.h"
#include "engine/platform/Screen.h"
#include "engine/rendering/materials/Material.h"
#include "engine/rendering/materials/Shader.h"
#include "engine/rendering/meshes/Mesh.h"
#include "engine/rendering/textures/RenderTexture.h"
#include "engine/rendering/textures/Texture2D.h"

namespace engine {
namespace {

// Program kinds of the surface program's uMode.
constexpr int MODE_LIT = 0, MODE_UNLIT = 1, MODE_ADDITIVE = 2, MODE_TEXT = 3;

// The model matrix arrives as an instanced attribute, and a mat4 takes four locations, here 4 to
// 7. Normals go through the inverse transpose so they stay perpendicular under uneven scale; a
// plain multiply would tilt them. The fragment stage normalizes the result.
const char* SURFACE_VERTEX = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
// Where this copy stands: one per instance.
layout(location = 4) in mat4 aModel;
uniform mat4 uView;
uniform mat4 uProjection;
uniform vec4 uMainST;
uniform mat4 uProjector;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
out vec4 vProjected;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = transpose(inverse(mat3(aModel))) * aNormal;
    vUV = aUV * uMainST.xy + uMainST.zw;
    vColor = aColor;
    vProjected = uProjector * world;
    gl_Position = uProjection * uView * world;
}
)";

// Light type 1 uses its direction alone; the others fade with distance, so at half the range f is
// 0.75 and the attenuation 0.5625. Type 0 adds a cone: with an edge cosine of 0.8 the light rises
// from nothing at 0.8 to full at 0.85. Text takes only the texel's alpha, and additive colour is
// multiplied by alpha here because its blend adds the output unchanged.
const char* SURFACE_FRAGMENT = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
uniform int uMode;
uniform vec4 uColor;
uniform float uOpacity;
uniform sampler2D uMainTex;
uniform vec3 uAmbient;
uniform float uGlobalLight;
uniform int uLightCount;
uniform int uLightType[4];
uniform vec3 uLightPosition[4];
uniform vec3 uLightDirection[4];
uniform vec3 uLightColor[4];
uniform float uLightRange[4];
uniform float uLightCos[4];
uniform vec3 uEye;

vec3 Lighting(vec3 n) {
    vec3 sum = uAmbient;
    for (int i = 0; i < uLightCount; ++i) {
        vec3 toLight;
        float attenuation = 1.0;
        if (uLightType[i] == 1) {
            toLight = -uLightDirection[i];
        } else {
            vec3 d = uLightPosition[i] - vWorld;
            float distance = length(d);
            toLight = d / max(distance, 1e-4);
            float f = clamp(1.0 - (distance * distance) / (uLightRange[i] * uLightRange[i]), 0.0, 1.0);
            attenuation = f * f;
            if (uLightType[i] == 0) {
                float c = dot(-toLight, uLightDirection[i]);
                attenuation *= smoothstep(uLightCos[i], mix(uLightCos[i], 1.0, 0.25), c);
            }
        }
        float diffuse = max(dot(n, toLight), 0.0);
        // A touch of sheen keeps rounded shapes readable under flat light.
        vec3 h = normalize(toLight + normalize(uEye - vWorld));
        float sheen = pow(max(dot(n, h), 0.0), 24.0) * 0.15;
        sum += uLightColor[i] * (diffuse + sheen) * attenuation;
    }
    return sum;
}

void main() {
    vec4 texel = texture(uMainTex, vUV);
    if (uMode == 3) {
        fragColor = vec4(uColor.rgb * vColor.rgb, texel.a * uColor.a * vColor.a * uOpacity);
        return;
    }
    vec4 base = texel * uColor * vColor;
    if (uMode == 2) {
        vec3 rgb = 2.0 * base.rgb * base.a * uOpacity;
        fragColor = vec4(rgb, 1.0);
        return;
    }
    vec3 rgb = base.rgb;
    if (uMode == 0) rgb *= Lighting(normalize(vNormal)) * uGlobalLight;
    fragColor = vec4(rgb, base.a * uOpacity);
}
)";

// The sky fills the screen at the far plane; uModel carries the view's right, up and forward axes scaled by
// the half-opening, so each pixel looks along its own direction.
const char* SKY_VERTEX = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uRotation;
out vec3 vDirection;
void main() {
    vec2 corner = aPosition.xy * 2.0;
    vDirection = (uRotation * vec4(mat3(uModel) * vec3(corner, 1.0), 0.0)).xyz;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// The gradient is replaced when the material has a picture, which is read as a longitude and
// latitude map: looking along +z gives uv (0.5, 0.5) and straight up gives v = 1.
const char* SKY_FRAGMENT = R"(#version 330 core
in vec3 vDirection;
out vec4 fragColor;
uniform vec4 uSky;
uniform vec4 uHorizon;
uniform vec4 uGround;
uniform vec4 uColor;
uniform int uHasTexture;
uniform sampler2D uMainTex;
void main() {
    vec3 d = normalize(vDirection);
    vec3 rgb = d.y >= 0.0 ? mix(uHorizon.rgb, uSky.rgb, pow(d.y, 0.6)) : mix(uHorizon.rgb, uGround.rgb, pow(-d.y, 0.4));
    if (uHasTexture == 1) {
        vec2 uv = vec2(atan(d.x, d.z) / 6.28318530718 + 0.5, asin(clamp(d.y, -1.0, 1.0)) / 3.14159265359 + 0.5);
        rgb = texture(uMainTex, uv).rgb;
    }
    fragColor = vec4(rgb * uColor.rgb, 1.0);
}
)";

// The output is a factor for the Multiply blend, so white leaves the surface as it was. With a =
// 0.75 and a shade of 0.05 a channel becomes 1 - 0.75 * 0.95 = 0.2875 of what it was. Fragments
// behind the projector or outside its clip cube are discarded.
const char* PROJECTOR_FRAGMENT = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in vec4 vProjected;
out vec4 fragColor;
uniform vec4 uColor;
uniform float uOpacity;
uniform sampler2D uMainTex;
uniform vec3 uShadeColor;
void main() {
    if (vProjected.w <= 0.0) discard;
    vec3 p = vProjected.xyz / vProjected.w;
    if (any(greaterThan(abs(p), vec3(1.0)))) discard;
    // The picture's alpha darkens what lies under it; "_Color" tints the shade and its alpha sets the strength.
    float a = texture(uMainTex, p.xy * 0.5 + 0.5).a * uColor.a * uOpacity;
    fragColor = vec4(mix(vec3(1.0), uShadeColor, a), 1.0);
}
)";

// Full-screen passes drawn from a mesh (command lists' DrawMesh): its positions are the screen's, -1..1.
const char* IMAGE_VERTEX = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUV;
uniform mat4 uModel;
out vec2 vUV;
void main() {
    vUV = aUV;
    gl_Position = uModel * vec4(aPosition, 1.0);
}
)";

// Shared by the IMAGE and BLIT programs, so both vertex stages must supply vUV.
const char* IMAGE_FRAGMENT = R"(#version 330 core
in vec2 vUV;
out vec4 fragColor;
uniform sampler2D uMainTex;
uniform vec4 uColor;
void main() {
    fragColor = texture(uMainTex, vUV) * uColor;
}
)";

// Particles: a strip of four corners per quad, turned in the view plane so it always faces the camera.
const char* PARTICLE_VERTEX = R"(#version 330 core
layout(location = 0) in vec3 aCentre;
layout(location = 1) in vec3 aSize;  // width, height, roll in degrees
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aRect;  // texture offset and size
uniform mat4 uModel;
uniform mat4 uView;
uniform mat4 uProjection;
uniform vec4 uMainST;
out vec2 vUV;
out vec4 vColor;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
    vec2 offset = (corner - 0.5) * aSize.xy;
    float a = radians(aSize.z);
    offset = vec2(cos(a) * offset.x - sin(a) * offset.y, sin(a) * offset.x + cos(a) * offset.y);
    vec4 view = uView * (uModel * vec4(aCentre, 1.0));
    view.xy += offset;
    gl_Position = uProjection * view;
    vUV = (aRect.xy + corner * aRect.zw) * uMainST.xy + uMainST.zw;
    vColor = aColor;
}
)";

// Additive quads follow the surface program's rule: the factor 2 makes a tint of 0.5 neutral,
// since 2 * 0.5 = 1, and alpha is multiplied in before the blend adds the result.
const char* PARTICLE_FRAGMENT = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
uniform int uMode;
uniform vec4 uColor;
uniform float uOpacity;
uniform sampler2D uMainTex;
void main() {
    vec4 base = texture(uMainTex, vUV) * uColor * vColor;
    if (uMode == 2) {
        fragColor = vec4(2.0 * base.rgb * base.a * uOpacity, 1.0);
        return;
    }
    fragColor = vec4(base.rgb, base.a * uOpacity);
}
)";

}  // namespace

// A linked program with its uniform locations, looked up once. A uniform the program does not use
// has location -1, which glUniform calls ignore, so Draw can set the same uniforms whichever
// program is bound.
struct GlRenderDevice::Program {
    GLuint id = 0;
    // The device's pass serial when this program last received the view, projection and lights; a
    // difference tells ProgramFor to send them again.
    uint64_t passSerial = 0;
    GLint model, normalMatrix, view, projection, mainST, projector, mode, color, opacity, mainTex, ambient, globalLight,
        lightCount, lightType, lightPosition, lightDirection, lightColor, lightRange, lightCos, eye, rotation, sky,
        horizon, ground, hasTexture, shadeColor;

    Program(const char* vertex, const char* fragment) {
        id = BuildGlProgram(vertex, fragment, "drawing");
        auto at = [this](const char* n) { return glGetUniformLocation(id, n); };
        model = at("uModel");
        normalMatrix = at("uNormalMatrix");
        view = at("uView");
        projection = at("uProjection");
        mainST = at("uMainST");
        projector = at("uProjector");
        mode = at("uMode");
        color = at("uColor");
        opacity = at("uOpacity");
        mainTex = at("uMainTex");
        ambient = at("uAmbient");
        globalLight = at("uGlobalLight");
        lightCount = at("uLightCount");
        lightType = at("uLightType");
        lightPosition = at("uLightPosition");
        lightDirection = at("uLightDirection");
        lightColor = at("uLightColor");
        lightRange = at("uLightRange");
        lightCos = at("uLightCos");
        eye = at("uEye");
        rotation = at("uRotation");
        sky = at("uSky");
        horizon = at("uHorizon");
        ground = at("uGround");
        hasTexture = at("uHasTexture");
        shadeColor = at("uShadeColor");
    }
    // Needs the GL context to be current still, as the device's programs are destroyed with its
    // members, after the body of its destructor.
    ~Program() { glDeleteProgram(id); }
};

// Creates what is shared by the draws: programs, the quad layout, two stand-by textures and the
// instance buffer. Below GL 3.3 it stops before making any of them, which is why the drawing
// methods test ready_ before touching GL.
GlRenderDevice::GlRenderDevice() {
    ready_ = epoxy_gl_version() >= 33;
    if (!ready_) {
        Logger::Error("The drawing backend needs OpenGL 3.3 or later; nothing will be drawn.");
        return;
    }
    // SURFACE and PROJECTOR share a vertex stage, so a projector's marks are computed at the same
    // positions as the surfaces they fall on. IMAGE and BLIT share a fragment stage instead.
    programs_[SURFACE] = std::make_unique<Program>(SURFACE_VERTEX, SURFACE_FRAGMENT);
    programs_[SKY] = std::make_unique<Program>(SKY_VERTEX, SKY_FRAGMENT);
    programs_[PROJECTOR] = std::make_unique<Program>(SURFACE_VERTEX, PROJECTOR_FRAGMENT);
    programs_[IMAGE] = std::make_unique<Program>(IMAGE_VERTEX, IMAGE_FRAGMENT);
    programs_[BLIT] = std::make_unique<Program>(GL_FULL_SCREEN_VERTEX, IMAGE_FRAGMENT);
    programs_[PARTICLES] = std::make_unique<Program>(PARTICLE_VERTEX, PARTICLE_FRAGMENT);
    // The core profile refuses to draw without a vertex array bound, even when the vertices come
    // from gl_VertexID alone.
    glGenVertexArrays(1, &blitVao_);
    // The data steps once per quad, and the shader makes the four corners from gl_VertexID.
    // Attribute 1 reads three floats starting at width, so BillboardQuad must keep height and roll
    // directly after it, in that order. The colour bytes are normalized to 0..1.
    quads_ = std::make_unique<GlVertexArray>(static_cast<GLsizei>(sizeof(BillboardQuad)),
                                             std::initializer_list<GlAttribute>{
                                                 {0, 3, GL_FLOAT, GL_FALSE, offsetof(BillboardQuad, position), 1},
                                                 {1, 3, GL_FLOAT, GL_FALSE, offsetof(BillboardQuad, width), 1},
                                                 {2, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(BillboardQuad, color), 1},
                                                 {3, 4, GL_FLOAT, GL_FALSE, offsetof(BillboardQuad, uv), 1},
                                             });
    // Bound whenever there is no texture to sample: multiplying by white leaves the material's
    // colour unchanged.
    white_ = std::make_unique<Texture2D>(1, 1);
    white_->SetPixel(0, 0, Color::White());
    // The soft round shadow a projector throws when its material has no picture.
    constexpr int BLOB = 64;
    blob_ = std::make_unique<Texture2D>(BLOB, BLOB);
    for (int y = 0; y < BLOB; ++y)
        for (int x = 0; x < BLOB; ++x) {
            // Texel centres are mapped to -1..1, so r is 1 where the circle touches the picture's
            // edges.
            const float dx = (x + 0.5f) / BLOB * 2.0f - 1.0f, dy = (y + 0.5f) / BLOB * 2.0f - 1.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            // Alpha falls smoothly from about 0.75 at the centre to 0 at the rim; at half the
            // radius it is 0.75 * 0.75 * 0.75, about 0.42. The corners, where r passes 1, stay
            // clear.
            const float a = r >= 1.0f ? 0.0f : 0.75f * (1.0f - r * r) * (1.0f - r * r);
            blob_->SetPixel(x, y, {0.0f, 0.0f, 0.0f, a});
        }
    // Clamping extends the almost clear border instead of blending in texels from the opposite
    // side.
    blob_->wrapMode = TextureWrapMode::Clamp;
    // Must exist before the first mesh is uploaded, since each mesh's vertex array records this
    // buffer as the source of its instance matrices.
    glGenBuffers(1, &instances_);
    // Depth testing and back-face culling are the resting state; Draw, DrawQuads and Blit switch
    // them off for single calls and put them back.
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Our front faces wind clockwise on screen.
    glFrontFace(GL_CW);
}

// The objects that own GL names go first, then the names held directly by the device and its maps.
GlRenderDevice::~GlRenderDevice() {
    post_.reset();
    if (instances_) glDeleteBuffers(1, &instances_);
    quads_.reset();
    if (blitVao_) glDeleteVertexArrays(1, &blitVao_);
    if (scratchFramebuffer_) glDeleteFramebuffers(1, &scratchFramebuffer_);
    if (scratchTexture_) glDeleteTextures(1, &scratchTexture_);
    for (auto& [vao, buffers] : meshes_) {
        glDeleteBuffers(1, &buffers.vbo);
        glDeleteBuffers(1, &buffers.ebo);
        GLuint name = vao;
        glDeleteVertexArrays(1, &name);
    }
    // GL skips the name 0 when deleting, so a target without a depth buffer needs no test here.
    for (auto& [texture, target] : targets_) {
        glDeleteFramebuffers(1, &target.framebuffer);
        glDeleteRenderbuffers(1, &target.depth);
    }
    // The handles return to 0, which ReleaseTexture takes to mean there is nothing to delete.
    if (white_ && white_->nativeHandle) glDeleteTextures(1, &white_->nativeHandle), white_->nativeHandle = 0;
    if (blob_ && blob_->nativeHandle) glDeleteTextures(1, &blob_->nativeHandle), blob_->nativeHandle = 0;
}

// Starts a camera's pass into a render texture, or into the screen framebuffer when target is
// null. The serial moves on even when the device cannot draw. If the target cannot be created the
// method returns early, and camera_ and the GL binding stay as they were.
void GlRenderDevice::BeginPass(RenderTexture* target, int x, int y, int width, int height) {
    ++stats_.passes;
    ++passSerial_;
    boundProgram_ = nullptr;
    boundMaterial_ = nullptr;
    if (!ready_) return;
    GLuint framebuffer = screenFramebuffer_;
    if (target) {
        if (!target->IsCreated() && !CreateRenderTarget(*target)) return;
        framebuffer = targets_[target->nativeHandle].framebuffer;
    }
    // Kept so that SetRenderTarget, Blit and RestoreCameraTarget can find the camera's rectangle
    // after drawing has gone elsewhere.
    camera_ = {framebuffer, x, y, width, height};
    BindCameraTarget();
}

// The viewport places the drawing, but glClear ignores it; the scissor rectangle set here is what
// confines Clear. For a camera on the left half of a 1920-pixel screen, both cover x from 0 to
// 959.
void GlRenderDevice::BindCameraTarget() {
    glBindFramebuffer(GL_FRAMEBUFFER, camera_.framebuffer);
    glViewport(camera_.x, camera_.y, camera_.width, camera_.height);
    glScissor(camera_.x, camera_.y, camera_.width, camera_.height);
}

// Sends the camera's drawing into the stack's own picture until EndPostProcess writes the result
// to the real target. BeginPass runs first so that the target is created and its framebuffer
// known.
void GlRenderDevice::BeginPostProcess(const PostProcessStack& stack, RenderTexture* target, int x, int y, int width,
                                      int height) {
    lastPost_ = stack;
    postWidth_ = width;
    postHeight_ = height;
    // Stays false if the device is not ready, which turns the matching EndPostProcess into a
    // no-op.
    postStarted_ = false;
    // Where the last pass goes: the target's rectangle, as BeginPass would have drawn into.
    BeginPass(target, x, y, width, height);
    if (!ready_) return;
    // BeginPass has just bound the final target, so the binding is read back instead of choosing
    // between screen and render texture again.
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    postFramebuffer_ = static_cast<uint32_t>(framebuffer);
    postX_ = x;
    postY_ = y;
    // Made on first use, so a device whose cameras have no post-processing never builds its
    // programs.
    if (!post_) post_ = std::make_unique<GlPostProcess>();
    post_->BeginScene(stack, width, height);
    // Until the stack has run, the camera's target is the stack's picture of the scene.
    camera_ = {post_->SceneFramebuffer(), 0, 0, width, height};
    postStarted_ = true;
}

// Does nothing unless BeginPostProcess completed, so it can be called a second time without
// running the passes again.
void GlRenderDevice::EndPostProcess() {
    if (!postStarted_) return;
    postStarted_ = false;
    stats_.postPasses += post_->Finish(postFramebuffer_, postX_, postY_);
    // From here the camera's target is the real one, so anything drawn later in the pass lands on
    // top of the finished picture.
    camera_ = {postFramebuffer_, postX_, postY_, postWidth_, postHeight_};
    BindCameraTarget();
    // The passes used programs and textures of their own.
    boundProgram_ = nullptr;
    boundMaterial_ = nullptr;
}

// Copies a rectangle of a framebuffer's colour into a texture that a pass can sample while writing
// to the original. There is one scratch picture, so its contents last until the next copy. The
// call leaves the scratch framebuffer bound for drawing, and the caller must bind its own target
// afterwards.
uint32_t GlRenderDevice::CopyToScratch(uint32_t framebuffer, int x, int y, int width, int height) {
    // Storage is kept while the size repeats; copies that alternate between two sizes allocate it
    // anew each time.
    if (!scratchTexture_ || scratchWidth_ != width || scratchHeight_ != height) {
        if (!scratchTexture_) glGenTextures(1, &scratchTexture_);
        if (!scratchFramebuffer_) glGenFramebuffers(1, &scratchFramebuffer_);
        glBindTexture(GL_TEXTURE_2D, scratchTexture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindFramebuffer(GL_FRAMEBUFFER, scratchFramebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, scratchTexture_, 0);
        scratchWidth_ = width;
        scratchHeight_ = height;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, scratchFramebuffer_);
    // Source and destination have the same size, so nearest filtering copies texel for texel. The
    // rectangle moves to the origin: a copy of 100 x 50 from (200, 300) fills (0, 0) to (100, 50).
    glBlitFramebuffer(x, y, x + width, y + height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    return scratchTexture_;
}

// Draws a texture over the whole of a render texture, or over the camera's rectangle when
// destination is null. A null source means the camera's current picture. The material contributes
// only its colour and its shader's blend. The destination stays bound on return, so drawing for
// the camera must first go through RestoreCameraTarget or another call that binds its target.
void GlRenderDevice::Blit(const Texture* source, RenderTexture* destination, const Material* material, int pass) {
    // Our shaders have a single pass: any other draws nothing.
    if (pass > 0) return;
    // Counted before the ready test, so the statistics also include blits asked of a device that
    // cannot draw.
    ++stats_.blits;
    if (!ready_) return;
    if (destination && !destination->IsCreated() && !CreateRenderTarget(*destination)) return;
    // Where it goes.
    uint32_t framebuffer = camera_.framebuffer;
    // Without a destination the camera's rectangle is used, which during post-processing is the
    // stack's scene picture.
    int x = camera_.x, y = camera_.y, width = camera_.width, height = camera_.height;
    if (destination) {
        framebuffer = targets_[destination->nativeHandle].framebuffer;
        x = y = 0;
        width = destination->width;
        height = destination->height;
    }
    // What it reads: the camera's own picture and a texture drawn onto itself are copied aside first, since a
    // pass cannot read what it writes.
    uint32_t texture = 0;
    // The source is settled before the destination is bound, because both copying to scratch and
    // creating a render texture change the framebuffer binding.
    if (!source) texture = CopyToScratch(camera_.framebuffer, camera_.x, camera_.y, camera_.width, camera_.height);
    else if (source == destination) texture = CopyToScratch(framebuffer, 0, 0, width, height);
    else texture = TextureName(const_cast<Texture*>(source));
    // A source that yields no GL name is replaced by white, so the pass still draws the material's
    // colour.
    if (!texture) texture = TextureName(white_.get());
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(x, y, width, height);
    glScissor(x, y, width, height);

    Program& p = *programs_[BLIT];
    glUseProgram(p.id);
    const Color color = material ? material->GetColor() : Color::White();
    // Alpha is limited to 0..1 as in Draw, while the colour channels may go higher.
    glUniform4f(p.color, color.r, color.g, color.b, std::clamp(color.a, 0.0f, 1.0f));
    glUniform1i(p.mainTex, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    const Shader* shader = material ? material->GetShader() : nullptr;
    // Without a material the copy is opaque and replaces what was there. Depth writes are off in
    // either case.
    ApplyBlend(shader ? static_cast<int>(shader->Blend()) : static_cast<int>(BlendMode::Opaque), false, false);
    glDisable(GL_DEPTH_TEST);
    // The full-screen triangle winds counter-clockwise, which is a back face here, so culling
    // would remove it.
    glDisable(GL_CULL_FACE);
    glBindVertexArray(blitVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    // This pass changed the program, texture, blend and depth mask. Forgetting the bound pair
    // makes the next Draw set them all again.
    boundProgram_ = nullptr;
    boundMaterial_ = nullptr;
}

// Redirects drawing to a render texture, or back to the camera's target when color is null. The
// view and lights of the pass are untouched. If the texture cannot be created, the previous target
// stays bound.
void GlRenderDevice::SetRenderTarget(RenderTexture* color, bool cameraDepth) {
    boundProgram_ = nullptr;
    boundMaterial_ = nullptr;
    if (!ready_) return;
    if (!color) {
        BindCameraTarget();
        return;
    }
    if (!color->IsCreated() && !CreateRenderTarget(*color)) return;
    const Target& target = targets_[color->nativeHandle];
    if (cameraDepth) {
        // The camera's depth buffer is copied into the texture's own; where the two cannot meet (another size,
        // a texture without depth, formats the driver will not copy between) it draws without it.
        bool copied = false;
        // A depth blit cannot be scaled or converted, so it is tried only when the texture has a
        // depth buffer and matches the camera's rectangle in size.
        if (target.depth && color->width == camera_.width && color->height == camera_.height) {
            // Clears errors left by earlier calls, so that the glGetError after the blit speaks
            // for the blit alone.
            while (glGetError() != GL_NO_ERROR) {
            }
            glBindFramebuffer(GL_READ_FRAMEBUFFER, camera_.framebuffer);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.framebuffer);
            glBlitFramebuffer(camera_.x, camera_.y, camera_.x + camera_.width, camera_.y + camera_.height, 0, 0,
                              color->width, color->height, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
            copied = glGetError() == GL_NO_ERROR;
        }
        // Warned once per device, not once per texture, since the same failure may come back every
        // frame.
        if (!copied && !warnedDepth_) {
            warnedDepth_ = true;
            Logger::Warning("Render texture '" + color->name + "' cannot take the camera's depth here; it is drawn " +
                            "into without it.");
        }
    }
    // The blit may have left different framebuffers bound for reading and drawing; this sets both
    // to the texture.
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, color->width, color->height);
    glScissor(0, 0, color->width, color->height);
}

// Undoes SetRenderTarget and the binding left by Blit. Forgetting the program and material costs a
// reload at the next Draw but keeps the remembered state honest.
void GlRenderDevice::RestoreCameraTarget() {
    boundProgram_ = nullptr;
    boundMaterial_ = nullptr;
    if (ready_) BindCameraTarget();
}

// Clears the chosen buffers inside the current scissor rectangle, leaving the rest of the
// framebuffer alone. With both flags false it does nothing.
void GlRenderDevice::Clear(bool color, bool depth, const Color& c) {
    if (!ready_ || (!color && !depth)) return;
    // The scissor test is on only for the clear, because left on it would also clip the
    // framebuffer copies made by CopyToScratch and SetRenderTarget.
    glEnable(GL_SCISSOR_TEST);
    // glClear obeys the depth mask, and the last material drawn may have turned depth writes off.
    glDepthMask(GL_TRUE);
    glClearColor(c.r, c.g, c.b, c.a);
    glClear((color ? GL_COLOR_BUFFER_BIT : 0) | (depth ? GL_DEPTH_BUFFER_BIT : 0));
    glDisable(GL_SCISSOR_TEST);
}

// Stores the matrices and lights without sending them. The new serial makes each program fetch
// them when it is next used, so programs that are not needed cost nothing.
void GlRenderDevice::SetPassState(const PassState& state) {
    pass_ = state;
    ++passSerial_;
    boundProgram_ = nullptr;
    boundMaterial_ = nullptr;
}

// Chooses the program, binds it and brings its pass uniforms up to date. Quads always take the
// particle program, whatever their shader asks for, and kinds without a program of their own fall
// to SURFACE, where uMode tells them apart.
GlRenderDevice::Program& GlRenderDevice::ProgramFor(int program, bool quads) {
    const int index = quads                                                     ? PARTICLES
                      : program == static_cast<int>(ShaderProgram::Skybox)      ? SKY
                      : program == static_cast<int>(ShaderProgram::Projector)   ? PROJECTOR
                      : program == static_cast<int>(ShaderProgram::ImageEffect) ? IMAGE
                                                                                : SURFACE;
    Program& p = *programs_[index];
    if (boundProgram_ != &p) {
        glUseProgram(p.id);
        boundProgram_ = &p;
        // Material uniforms belong to the program that was bound when they were set, so a change
        // of program means the material must be loaded again, even if it is the same one.
        boundMaterial_ = nullptr;
    }
    // GL keeps uniform values in the program object across switches. Going from surface to sky and
    // back within one pass therefore sends the view and lights once to each.
    if (p.passSerial != passSerial_) {
        p.passSerial = passSerial_;
        glUniformMatrix4fv(p.view, 1, GL_FALSE, pass_.view.m);
        glUniformMatrix4fv(p.projection, 1, GL_FALSE, pass_.projection.m);
        glUniform3f(p.ambient, pass_.ambient.r, pass_.ambient.g, pass_.ambient.b);
        glUniform1f(p.globalLight, pass_.globalLight);
        glUniform3f(p.eye, pass_.cameraPosition.x, pass_.cameraPosition.y, pass_.cameraPosition.z);
        glUniform1i(p.lightCount, pass_.lightCount);
        // Sized for the shader's four lights, so lightCount must not exceed 4. Vectors are packed
        // in threes: light 2 starts at index 6.
        int types[4];
        float positions[12], directions[12], colors[12], ranges[4], cosines[4];
        for (int i = 0; i < pass_.lightCount; ++i) {
            const LightData& l = pass_.lights[i];
            types[i] = l.type;
            positions[i * 3] = l.position.x, positions[i * 3 + 1] = l.position.y, positions[i * 3 + 2] = l.position.z;
            directions[i * 3] = l.direction.x, directions[i * 3 + 1] = l.direction.y,
                           directions[i * 3 + 2] = l.direction.z;
            colors[i * 3] = l.color.r, colors[i * 3 + 1] = l.color.g, colors[i * 3 + 2] = l.color.b;
            ranges[i] = l.range;
            cosines[i] = l.cosHalfAngle;
        }
        // With no lights the old arrays stay in the program, but uLightCount is 0 and the shader's
        // loop never reads them.
        if (pass_.lightCount > 0) {
            glUniform1iv(p.lightType, pass_.lightCount, types);
            glUniform3fv(p.lightPosition, pass_.lightCount, positions);
            glUniform3fv(p.lightDirection, pass_.lightCount, directions);
            glUniform3fv(p.lightColor, pass_.lightCount, colors);
            glUniform1fv(p.lightRange, pass_.lightCount, ranges);
            glUniform1fv(p.lightCos, pass_.lightCount, cosines);
        }
        glUniform1i(p.mainTex, 0);
    }
    return p;
}

// Sets blending, depth writes and depth offset for a material. It sets each of them every time, so
// nothing carries over from the previous material.
void GlRenderDevice::ApplyBlend(int blend, bool writesDepth, bool projector) {
    switch (static_cast<BlendMode>(blend)) {
        case BlendMode::Opaque: glDisable(GL_BLEND); break;
        case BlendMode::Alpha:
            glEnable(GL_BLEND);
            // Alpha has its own factors so that a target keeps its coverage. A half-clear layer
            // over an opaque texel gives 0.5 + 1 * 0.5 = 1; with the colour factors it would give
            // 0.25 + 0.5 = 0.75 and leave the target partly transparent.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            // Source alpha is left out here, as the additive branches of the shaders have already
            // multiplied it into the colour.
            glBlendFunc(GL_ONE, GL_ONE);
            break;
        case BlendMode::Multiply:
            glEnable(GL_BLEND);
            // The result is the target times the shader's output, so an output of 1 changes
            // nothing and 0 gives black.
            glBlendFunc(GL_DST_COLOR, GL_ZERO);
            break;
    }
    glDepthMask(writesDepth ? GL_TRUE : GL_FALSE);
    if (projector) {
        // The marks lie on surfaces already drawn: equal depth passes, pulled a little toward the eye.
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Negative values bring the marks nearer, which keeps rounding differences in depth from
        // breaking them into speckles.
        glPolygonOffset(-1.0f, -1.0f);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_POLYGON_OFFSET_FILL);
        glDepthFunc(GL_LEQUAL);
    }
}

// Draws one mesh, a batch of copies of it, or a set of quads. The order matters: the mesh is
// uploaded first, then the program is bound, then the material's uniforms are sent to it, and the
// instance matrices go last. Items without a material, geometry or indices are skipped before any
// statistics are counted.
void GlRenderDevice::Draw(const DrawItem& item) {
    if (!ready_ || !item.material) return;
    const bool quads = item.quads != nullptr;
    if (quads && item.quadCount <= 0) return;
    Mesh* mesh = nullptr;
    const MeshBuffers* buffers = nullptr;
    if (!quads) {
        if (!item.mesh) return;
        mesh = const_cast<Mesh*>(item.mesh);
        // A handle made by another device names nothing here, so it is dropped and the upload
        // below starts afresh.
        if (mesh->nativeDevice != Serial()) mesh->nativeHandle = 0;
        // Uploads on first use and again when the mesh's version has moved on since the last
        // upload.
        if ((mesh->nativeHandle == 0 || mesh->nativeVersion != mesh->Version()) && !Upload(*mesh)) return;
        buffers = &meshes_[mesh->nativeHandle];
        if (buffers->indexCount == 0) return;
    }

    const Material& material = *item.material;
    const Shader* shader = material.GetShader();
    // An override of 0 or more draws the item with another kind of program, while colours and
    // textures still come from its material; a negative one means the shader's own.
    const int programKind = item.programOverride >= 0 ? item.programOverride : static_cast<int>(shader->Program());
    Program& p = ProgramFor(programKind, quads);
    const bool projector = programKind == static_cast<int>(ShaderProgram::Projector);
    const bool imageEffect = programKind == static_cast<int>(ShaderProgram::ImageEffect) && !quads;
    // Consecutive items with an unchanged material skip this whole block, so sorting by material
    // saves uniform, texture and blend calls. Editing a material moves its version and brings it
    // back here.
    if (boundMaterial_ != &material || boundMaterialVersion_ != material.Version()) {
        ++stats_.materialChanges;
        boundMaterial_ = &material;
        boundMaterialVersion_ = material.Version();
        // Property names are turned into ids once, at the first draw, so later draws look values
        // up by number.
        static const int OPACITY = Shader::PropertyToID("_Opacity");
        static const int TINT = Shader::PropertyToID("_TintColor");
        static const int SHADOW_TEX = Shader::PropertyToID("_ShadowTex");
        static const int ROTATION = Shader::PropertyToID("_Rotation");
        static const int SKY = Shader::PropertyToID("_SkyColor");
        static const int HORIZON = Shader::PropertyToID("_HorizonColor");
        static const int GROUND = Shader::PropertyToID("_GroundColor");
        static const int MAIN_ST = Shader::PropertyToID("_MainTex_ST");
        int mode = MODE_LIT;
        switch (static_cast<ShaderProgram>(programKind)) {
            case ShaderProgram::Unlit:
            case ShaderProgram::Transparent: mode = MODE_UNLIT; break;
            case ShaderProgram::Additive: mode = MODE_ADDITIVE; break;
            case ShaderProgram::Text: mode = MODE_TEXT; break;
            default: break;
        }
        // Particles take no light.
        if (quads && mode == MODE_LIT) mode = MODE_UNLIT;
        glUniform1i(p.mode, mode);
        // Additive materials take their colour from "_TintColor"; the others use the material's
        // main colour.
        const Color color =
            programKind == static_cast<int>(ShaderProgram::Additive) ? material.GetColor(TINT) : material.GetColor();
        // An alpha past 1 (a tint animated beyond it) means fully there, not brighter.
        glUniform4f(p.color, color.r, color.g, color.b, std::clamp(color.a, 0.0f, 1.0f));
        if (projector) {
            static const int SHADE = Shader::PropertyToID("_ShadeColor");
            const Color shade = material.HasValue(SHADE) ? material.GetColor(SHADE) : Color(0.05f, 0.05f, 0.1f);
            glUniform3f(p.shadeColor, shade.r, shade.g, shade.b);
        }
        // A material that never set an opacity counts as fully opaque.
        glUniform1f(p.opacity, material.HasValue(OPACITY) ? material.GetFloat(OPACITY) : 1.0f);
        // x and y scale the texture coordinates, z and w shift them: with (2, 2, 0.5, 0) a u of
        // 0.25 becomes 0.25 * 2 + 0.5 = 1.
        const Vector4 st = material.GetVector(MAIN_ST);
        glUniform4f(p.mainST, st.x, st.y, st.z, st.w);
        // The picture is searched in order: a projector's "_ShadowTex", the main texture, the
        // global picture for a full-screen pass, the round blob for a projector, and finally
        // white.
        Texture* texture = projector ? material.GetTexture(SHADOW_TEX) : nullptr;
        if (!texture) texture = material.MainTexture();
        // A full-screen pass without a picture of its own shows the one command lists hand it.
        static const int IMAGE_EFFECT_TEXTURE = Shader::PropertyToID("_ImageEffectTexture");
        if (imageEffect && !material.HasValue(Material::MAIN_TEXTURE_ID()))
            texture = Shader::GetGlobalTexture(IMAGE_EFFECT_TEXTURE);
        if (!texture && projector) texture = blob_.get();
        // Unit 0 is selected before TextureName runs, since that call may upload the texture and
        // binds it to the active unit while doing so.
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, TextureName(texture ? texture : white_.get()));
        if (programKind == static_cast<int>(ShaderProgram::Skybox)) {
            const Matrix4x4 rotation = material.GetMatrix(ROTATION);
            glUniformMatrix4fv(p.rotation, 1, GL_FALSE, rotation.m);
            const Color sky = material.HasValue(SKY) ? material.GetColor(SKY) : Color(0.13f, 0.17f, 0.40f);
            const Color horizon = material.HasValue(HORIZON) ? material.GetColor(HORIZON) : Color(0.58f, 0.47f, 0.72f);
            const Color ground = material.HasValue(GROUND) ? material.GetColor(GROUND) : Color(0.10f, 0.08f, 0.18f);
            glUniform4f(p.sky, sky.r, sky.g, sky.b, 1.0f);
            glUniform4f(p.horizon, horizon.r, horizon.g, horizon.b, 1.0f);
            glUniform4f(p.ground, ground.r, ground.g, ground.b, 1.0f);
            // Tells the sky shader whether to sample: the white stand-by bound above would
            // otherwise hide the gradient.
            glUniform1i(p.hasTexture, material.MainTexture() ? 1 : 0);
        }
        // Projectors multiply whatever blend their shader names, and they never write depth, as
        // they only mark surfaces that already have it.
        ApplyBlend(projector ? static_cast<int>(BlendMode::Multiply) : static_cast<int>(shader->Blend()),
                   !projector && shader->WritesDepth(), projector);
    }
    if (quads) {
        DrawQuads(item, p);
        return;
    }
    // With a models array the item stands for count copies; without one, its own matrix is sent as
    // a batch of one. Both then take the same instanced path.
    const Matrix4x4* models = item.models ? item.models : &item.model;
    const int count = item.models ? item.count : 1;
    stats_.draws += count;
    ++stats_.batches;
    // Read by the sky and image programs. The surface and projector programs take their matrix
    // from the instance buffer instead.
    glUniformMatrix4fv(p.model, 1, GL_FALSE, item.model.m);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    // Gives the buffer new storage at each draw, so the driver need not wait for earlier draws
    // still reading the old data. The buffer's name is unchanged, so the vertex arrays that refer
    // to it remain valid.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(Matrix4x4)), models, GL_STREAM_DRAW);
    if (projector) glUniformMatrix4fv(p.projector, 1, GL_FALSE, item.projector.m);
    // Skyboxes are seen from inside; full-screen passes cover what is there, whichever way they wind.
    const bool twoSided = programKind == static_cast<int>(ShaderProgram::Skybox) || imageEffect;
    if (twoSided) glDisable(GL_CULL_FACE);
    // With the test off, a full-screen pass is neither hidden by the scene's depth nor able to
    // write depth.
    if (imageEffect) glDisable(GL_DEPTH_TEST);
    glBindVertexArray(mesh->nativeHandle);
    // One call draws all copies, with a null offset because the indices start at the beginning of
    // the element buffer recorded in the vertex array.
    glDrawElementsInstanced(GL_TRIANGLES, buffers->indexCount, GL_UNSIGNED_INT, nullptr, count);
    if (twoSided) glEnable(GL_CULL_FACE);
    if (imageEffect) glEnable(GL_DEPTH_TEST);
}

// Draws the item's quads in one call with the program and material Draw has already set. However
// many there are, they count as one draw and one batch, with their number added to stats_.quads.
void GlRenderDevice::DrawQuads(const DrawItem& item, Program& p) {
    ++stats_.draws;
    ++stats_.batches;
    stats_.quads += item.quadCount;
    glUniformMatrix4fv(p.model, 1, GL_FALSE, item.model.m);
    quads_->Bind();
    // The quads are sent as they lie in memory, so the size must come from BillboardQuad, the same
    // struct whose offsets describe the layout.
    GlVertexArray::Stream(item.quads, item.quadCount * sizeof(BillboardQuad));
    // A quad shows from both sides.
    glDisable(GL_CULL_FACE);
    // Four strip vertices per instance: ids 0 to 3 become corners (0,0), (1,0), (0,1) and (1,1),
    // which form two triangles.
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, item.quadCount);
    glEnable(GL_CULL_FACE);
    glBindVertexArray(0);
}

// Creates the mesh's GL objects if it has none, then refills its buffers from the current vertex
// data. An update keeps the same names and goes through the same steps as a first upload.
bool GlRenderDevice::Upload(Mesh& mesh) {
    if (mesh.nativeHandle == 0) {
        GLuint vao = 0;
        glGenVertexArrays(1, &vao);
        MeshBuffers buffers;
        glGenBuffers(1, &buffers.vbo);
        glGenBuffers(1, &buffers.ebo);
        mesh.nativeHandle = vao;
        // The stamp lets Draw and ReleaseMesh tell this device's handles from those of another.
        mesh.nativeDevice = Serial();
        meshes_[vao] = buffers;
    }
    MeshBuffers& buffers = meshes_[mesh.nativeHandle];
    const auto& positions = mesh.Vertices();
    const auto& normals = mesh.Normals();
    const auto& uv = mesh.UV();
    const auto& colors = mesh.Colors();
    // Interleaved: position, normal, uv, colour.
    std::vector<float> data;
    // Twelve floats per vertex: 3 + 3 + 2 + 4.
    data.reserve(positions.size() * 12);
    for (size_t i = 0; i < positions.size(); ++i) {
        // Positions set the vertex count. Where another list is shorter, the missing entries
        // become an upward normal, a zero uv or white, so the layout stays the same for each mesh.
        const Vector3 n = i < normals.size() ? normals[i] : Vector3::Up();
        const Vector2 t = i < uv.size() ? uv[i] : Vector2();
        const Color c = i < colors.size() ? colors[i] : Color::White();
        data.insert(data.end(),
                    {positions[i].x, positions[i].y, positions[i].z, n.x, n.y, n.z, t.x, t.y, c.r, c.g, c.b, c.a});
    }
    // Must be bound before the buffers below, since both the element buffer and the attribute
    // layout are recorded in the bound vertex array.
    glBindVertexArray(mesh.nativeHandle);
    glBindBuffer(GL_ARRAY_BUFFER, buffers.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Triangles().size() * sizeof(uint32_t)),
                 mesh.Triangles().data(), GL_STATIC_DRAW);
    constexpr size_t F = sizeof(float);
    // Offsets count in floats: the normal starts at 3, uv at 6 and colour at 8. The locations must
    // match those in SURFACE_VERTEX and IMAGE_VERTEX.
    SetGlAttributes(12 * F, {{0, 3, GL_FLOAT, GL_FALSE, 0},
                             {1, 3, GL_FLOAT, GL_FALSE, 3 * F},
                             {2, 2, GL_FLOAT, GL_FALSE, 6 * F},
                             {3, 4, GL_FLOAT, GL_FALSE, 8 * F}});
    // The instance places come from the device's one instance buffer, a matrix per copy.
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    // A matrix attribute is fed as four columns of four floats, 16 bytes apart, at consecutive
    // locations. The trailing 1 moves each on once per copy instead of once per vertex.
    SetGlAttributes(sizeof(Matrix4x4), {{4, 4, GL_FLOAT, GL_FALSE, 0, 1},
                                        {5, 4, GL_FLOAT, GL_FALSE, 4 * F, 1},
                                        {6, 4, GL_FLOAT, GL_FALSE, 8 * F, 1},
                                        {7, 4, GL_FLOAT, GL_FALSE, 12 * F, 1}});
    // Unbound so that a later element buffer binding cannot replace the one recorded for this
    // mesh.
    glBindVertexArray(0);
    buffers.indexCount = static_cast<int>(mesh.Triangles().size());
    // Recorded last, so the mesh counts as current only once its data has been sent.
    mesh.nativeVersion = mesh.Version();
    return true;
}

// Sends the pixels and sampling settings of a texture, creating its GL name if needed. The texture
// is left bound on the active unit. Wrap and filter are applied only here, so they reach GL with
// the next upload.
uint32_t GlRenderDevice::Upload(Texture2D& texture) {
    if (texture.nativeHandle == 0) glGenTextures(1, &texture.nativeHandle);
    texture.nativeDevice = Serial();
    glBindTexture(GL_TEXTURE_2D, texture.nativeHandle);
    // GL expects rows padded to 4 bytes by default; a one-channel picture 5 texels wide would then
    // be read as 8 bytes per row and come out slanted.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (texture.Format() == TextureFormat::Alpha8) {
        // One channel: the shaders sample white with the coverage as alpha.
        const auto& alpha = texture.GetAlpha8();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, texture.width, texture.height, 0, GL_RED, GL_UNSIGNED_BYTE,
                     alpha.empty() ? nullptr : alpha.data());
        const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    } else {
        const auto& pixels = texture.GetPixels32();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width, texture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels.empty() ? nullptr : pixels.data());
        // The swizzle stays with the texture object, so it is set back to normal in case the same
        // name held one-channel data before.
        const GLint swizzle[] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    }
    const bool point = texture.filterMode == FilterMode::Point;
    // Mipmaps are rebuilt from the new pixels each time. Point filtering reads only the base level
    // and does without them.
    if (!point) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    point                                         ? GL_NEAREST
                    : texture.filterMode == FilterMode::Trilinear ? GL_LINEAR_MIPMAP_LINEAR
                                                                  : GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_LOD_BIAS, texture.mipMapBias);
    const GLint wrap = texture.wrapMode == TextureWrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    texture.nativeVersion = texture.Version();
    return texture.nativeHandle;
}

// Gives the GL name to bind for any texture, creating or uploading it when needed. It returns 0
// for a null texture, when the device is not ready, or when a render texture cannot be created.
// Creating or uploading also changes the current texture binding.
uint32_t GlRenderDevice::TextureName(Texture* texture) {
    if (!ready_ || !texture) return 0;
    if (texture->nativeDevice != Serial()) texture->nativeHandle = 0;
    if (auto* rt = dynamic_cast<RenderTexture*>(texture)) {
        if (!rt->IsCreated()) CreateRenderTarget(*rt);
        return rt->nativeHandle;
    }
    auto* t2 = static_cast<Texture2D*>(texture);
    // An empty texture is shown as white. The recursion ends there, because the white texture is 1
    // x 1.
    if (t2->width <= 0 || t2->height <= 0) return TextureName(white_.get());
    if (t2->nativeHandle == 0 || t2->nativeVersion != t2->Version()) Upload(*t2);
    return t2->nativeHandle;
}

// Makes the colour texture, framebuffer and optional depth buffer of a render texture, and returns
// true at once if they exist. A size of 0 or less is refused.
bool GlRenderDevice::CreateRenderTarget(RenderTexture& texture) {
    if (!ready_ || texture.width <= 0 || texture.height <= 0) return false;
    if (texture.nativeDevice != Serial()) texture.nativeHandle = 0;
    if (texture.nativeHandle != 0) return true;
    GLuint color = 0;
    glGenTextures(1, &color);
    glBindTexture(GL_TEXTURE_2D, color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width, texture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    const bool point = texture.filterMode == FilterMode::Point;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, point ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    Target target;
    glGenFramebuffers(1, &target.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    if (texture.depth > 0) {
        glGenRenderbuffers(1, &target.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
        // Depth is requested in bits: 16 or fewer gives a 16-bit buffer, more gives 24.
        glRenderbufferStorage(GL_RENDERBUFFER, texture.depth > 16 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16,
                              texture.width, texture.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
    }
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Creation leaves the screen framebuffer bound, so BeginPass, Blit and SetRenderTarget bind
    // the one they want afterwards.
    glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer_);
    // A failed attempt deletes what it made and leaves the handle at 0, so the next use tries
    // again and logs again.
    if (!complete) {
        Logger::Error("Render texture '" + texture.name + "' cannot be drawn into on this device.");
        glDeleteFramebuffers(1, &target.framebuffer);
        glDeleteRenderbuffers(1, &target.depth);
        glDeleteTextures(1, &color);
        return false;
    }
    texture.nativeHandle = color;
    texture.nativeDevice = Serial();
    // Keyed by the colour texture's name, which is also the texture's handle, so the framebuffer
    // can be found from the texture alone.
    targets_[color] = target;
    return true;
}

// Reads a rectangle back from a render texture, or from the screen when source is null. The vector
// is sized and filled first, so on failure the caller still gets width * height default pixels, or
// none for an empty size. Rows come bottom first, as GL stores them.
bool GlRenderDevice::ReadPixels(RenderTexture* source, int x, int y, int width, int height, std::vector<Color32>& out) {
    out.assign(static_cast<size_t>(width > 0 ? width : 0) * static_cast<size_t>(height > 0 ? height : 0), Color32());
    if (!ready_ || width <= 0 || height <= 0) return false;
    GLuint framebuffer = screenFramebuffer_;
    if (source) {
        if (source->nativeDevice != Serial()) return false;
        // Looked up with find, since indexing the map would add an empty entry for an unknown
        // handle.
        auto it = targets_.find(source->nativeHandle);
        if (it == targets_.end()) return false;
        framebuffer = it->second.framebuffer;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return true;
}

// Deletes the texture's GL name and, for a render texture, the framebuffer and depth buffer kept
// beside it. A second call finds the handle at 0 and returns.
void GlRenderDevice::ReleaseTexture(Texture& texture) {
    if (texture.nativeHandle == 0) return;
    if (texture.nativeDevice != Serial()) {
        texture.nativeHandle = 0;  // another device's name: not ours to delete
        return;
    }
    GLuint name = texture.nativeHandle;
    if (auto it = targets_.find(name); it != targets_.end()) {
        glDeleteFramebuffers(1, &it->second.framebuffer);
        glDeleteRenderbuffers(1, &it->second.depth);
        // The entry must go with the name: GL may hand the same number to a new texture, which
        // would then be taken for this render target.
        targets_.erase(it);
    }
    glDeleteTextures(1, &name);
    texture.nativeHandle = 0;
}

// Frees the buffers and vertex array of a mesh; the mesh's own vertex data is not touched, so
// drawing it again uploads it anew. A handle from another device is only forgotten, because the
// same number here may belong to a different mesh.
void GlRenderDevice::ReleaseMesh(Mesh& mesh) {
    if (mesh.nativeHandle == 0) return;
    if (mesh.nativeDevice != Serial()) {
        mesh.nativeHandle = 0;
        return;
    }
    if (auto it = meshes_.find(mesh.nativeHandle); it != meshes_.end()) {
        glDeleteBuffers(1, &it->second.vbo);
        glDeleteBuffers(1, &it->second.ebo);
        meshes_.erase(it);
    }
    GLuint vao = mesh.nativeHandle;
    glDeleteVertexArrays(1, &vao);
    mesh.nativeHandle = 0;
}

}  // namespace engine
