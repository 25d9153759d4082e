/*
 * Renders the scene into a half-float picture with a depth texture, then runs full-screen passes
 * over it that end in the caller's framebuffer. BeginScene stores the settings and binds that
 * picture; the scene is drawn; Finish then reads its size, colour and depth, so the two calls come
 * in that order. Inside Finish a pointer names the newest full-size colour and moves on as depth
 * of field and the colour effects replace it. Intermediate pictures are kept between frames and
 * remade when their size changes.
 */
#include "engine/gl/GlPostProcess.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <string>

#include "engine/core/Logger.h"
#include "engine/gl/GlProgram.h"

namespace engine {
namespace {

// Distance in front of the camera from the depth buffer, and how blurred that distance is (0 sharp, 1 fully).
const char* DEPTH_HELPERS = R"(
uniform sampler2D uDepth;
uniform float uNear;
uniform float uFar;
uniform int uOrthographic;
uniform float uFocus;
uniform float uRange;
float ViewDistance(vec2 uv) {
    float d = texture(uDepth, uv).r;
    if (uOrthographic == 1) return uNear + d * (uFar - uNear);
    float z = d * 2.0 - 1.0;
    return 2.0 * uNear * uFar / (uFar + uNear - z * (uFar - uNear));
}
float Blurriness(vec2 uv) {
    return clamp((abs(ViewDistance(uv) - uFocus) - uRange) / uRange, 0.0, 1.0);
}
)";

// Depth of field, at half size: a disc of samples whose radius is this pixel's blurriness. A sample only counts
// when its own blur would reach this far, so sharp things never smear over the blurred ones around them.
const char* DOF_BLUR_FRAGMENT = R"(
in vec2 vUV;
out vec4 fragColor;
uniform sampler2D uSource;
uniform vec2 uRadius;
void main() {
    float blur = Blurriness(vUV);
    vec3 sum = texture(uSource, vUV).rgb;
    float weight = 1.0;
    const int TAPS = 28;
    for (int i = 1; i <= TAPS; ++i) {
        float r = sqrt(float(i) / float(TAPS));
        float a = float(i) * 2.39996323;
        vec2 uv = vUV + vec2(cos(a), sin(a)) * r * blur * uRadius;
        float w = smoothstep(r * blur - 0.15, r * blur, Blurriness(uv));
        sum += texture(uSource, uv).rgb * w;
        weight += w;
    }
    fragColor = vec4(sum / weight, blur);
}
)";

// The blurriness is worked out again from the full-size depth instead of being read from the
// half-size picture's alpha, so the border between sharp and blurred follows the full-size
// outlines. The blurred picture has taken over completely at a blurriness of 0.8; at 0.4 the two
// are mixed half and half.
const char* DOF_BLEND_FRAGMENT = R"(
in vec2 vUV;
out vec4 fragColor;
uniform sampler2D uSource;
uniform sampler2D uSecond;
void main() {
    vec3 sharp = texture(uSource, vUV).rgb;
    vec3 blurred = texture(uSecond, vUV).rgb;
    fragColor = vec4(mix(sharp, blurred, smoothstep(0.0, 0.8, Blurriness(vUV))), 1.0);
}
)";

// The halo's first level: what is brighter than the threshold (eased in over a soft knee) at the bloom's
// strength, plus the whole picture at the glow's.
const char* BRIGHT_FRAGMENT = R"(#version 330 core
in vec2 vUV;
out vec4 fragColor;
uniform sampler2D uSource;
uniform vec2 uTexel;
uniform float uThreshold;
uniform float uBloom;
uniform float uGlow;
void main() {
    vec4 o = uTexel.xyxy * vec4(-1.0, -1.0, 1.0, 1.0);
    vec3 c = (texture(uSource, vUV + o.xy).rgb + texture(uSource, vUV + o.zy).rgb + texture(uSource, vUV + o.xw).rgb +
              texture(uSource, vUV + o.zw).rgb) * 0.25;
    // A lone very bright pixel must not flash a square.
    c = min(c, vec3(16.0));
    float bright = max(c.r, max(c.g, c.b));
    float knee = max(uThreshold * 0.5, 1e-4);
    float soft = clamp(bright - uThreshold + knee, 0.0, 2.0 * knee);
    soft = soft * soft / (4.0 * knee);
    float part = max(soft, bright - uThreshold) / max(bright, 1e-4);
    fragColor = vec4(c * (part * uBloom + uGlow), 1.0);
}
)";

// Halving: the centre and four diagonal samples between the source's pixels.
const char* DOWN_FRAGMENT = R"(#version 330 core
in vec2 vUV;
out vec4 fragColor;
uniform sampler2D uSource;
uniform vec2 uTexel;
void main() {
    vec3 c = texture(uSource, vUV).rgb * 4.0;
    c += texture(uSource, vUV + uTexel * vec2(-1.0, -1.0)).rgb;
    c += texture(uSource, vUV + uTexel * vec2(1.0, -1.0)).rgb;
    c += texture(uSource, vUV + uTexel * vec2(-1.0, 1.0)).rgb;
    c += texture(uSource, vUV + uTexel * vec2(1.0, 1.0)).rgb;
    fragColor = vec4(c / 8.0, 1.0);
}
)";

// Doubling back up with a 3 x 3 tent, laid over the level below (see Finish for the mix).
const char* UP_FRAGMENT = R"(#version 330 core
in vec2 vUV;
out vec4 fragColor;
uniform sampler2D uSource;
uniform vec2 uTexel;
void main() {
    vec4 d = uTexel.xyxy * vec4(1.0, 1.0, -1.0, 0.0);
    vec3 c = texture(uSource, vUV - d.xy).rgb;
    c += texture(uSource, vUV - d.wy).rgb * 2.0;
    c += texture(uSource, vUV - d.zy).rgb;
    c += texture(uSource, vUV + d.zw).rgb * 2.0;
    c += texture(uSource, vUV).rgb * 4.0;
    c += texture(uSource, vUV + d.xw).rgb * 2.0;
    c += texture(uSource, vUV + d.zy).rgb;
    c += texture(uSource, vUV + d.wy).rgb * 2.0;
    c += texture(uSource, vUV + d.xy).rgb;
    fragColor = vec4(c / 16.0, 1.0);
}
)";

// The colour effects together: chromatic aberration, the halo, the vignette; the result is the displayable
// picture (0..1).
const char* COMBINE_FRAGMENT = R"(#version 330 core
in vec2 vUV;
out vec4 fragColor;
uniform sampler2D uSource;
uniform sampler2D uSecond;
uniform float uHalo;
uniform float uChroma;
uniform float uVignette;
uniform float uSmoothness;
uniform float uAspect;
void main() {
    vec3 c;
    if (uChroma > 0.0) {
        // Red pulled in and blue pushed out, more toward the edges; three taps each keep the fringe soft.
        vec2 d = (vUV - 0.5) * uChroma;
        c.r = (texture(uSource, vUV - d).r * 2.0 + texture(uSource, vUV - d * 0.5).r + texture(uSource, vUV - d * 1.5).r) * 0.25;
        c.g = texture(uSource, vUV).g;
        c.b = (texture(uSource, vUV + d).b * 2.0 + texture(uSource, vUV + d * 0.5).b + texture(uSource, vUV + d * 1.5).b) * 0.25;
    } else {
        c = texture(uSource, vUV).rgb;
    }
    if (uHalo > 0.0) c += texture(uSecond, vUV).rgb * uHalo;
    if (uVignette > 0.0) {
        vec2 p = (vUV - 0.5) * vec2(uAspect, 1.0);
        float r = length(p) / length(vec2(uAspect, 1.0) * 0.5);
        c *= 1.0 - uVignette * smoothstep(mix(0.85, 0.15, uSmoothness), 1.1, r);
    }
    fragColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

// The clamp makes contrast count as it will be displayed: a scene value of 4.0 next to 1.0 is no
// edge, since both show as white. Both antialiasing methods judge edges by this value, in which
// pure green weighs 0.587.
const char* LUMA_HELPER = R"(
float Luma(vec3 c) { return dot(clamp(c, 0.0, 1.0), vec3(0.299, 0.587, 0.114)); }
)";

// Fast approximate antialiasing: where the luminance changes sharply, find the edge's direction and how far it
// runs each way, and take the colour from a point moved across the edge by how near this pixel is to the end
// of the step; lone pixels that stand out from their neighbours are softened too.
const char* FXAA_FRAGMENT = R"(
in vec2 vUV;
out vec4 fragColor;
uniform sampler2D uSource;
uniform vec2 uTexel;
float At(vec2 uv) { return Luma(texture(uSource, uv).rgb); }
void main() {
    vec3 centre = texture(uSource, vUV).rgb;
    float lM = Luma(centre);
    float lN = At(vUV + vec2(0.0, uTexel.y)), lS = At(vUV - vec2(0.0, uTexel.y));
    float lE = At(vUV + vec2(uTexel.x, 0.0)), lW = At(vUV - vec2(uTexel.x, 0.0));
    float lMax = max(lM, max(max(lN, lS), max(lE, lW)));
    float lMin = min(lM, min(min(lN, lS), min(lE, lW)));
    float range = lMax - lMin;
    if (range < max(0.0312, lMax * 0.125)) {
        fragColor = vec4(clamp(centre, 0.0, 1.0), 1.0);
        return;
    }
    float lNE = At(vUV + uTexel), lSW = At(vUV - uTexel);
    float lNW = At(vUV + vec2(-uTexel.x, uTexel.y)), lSE = At(vUV + vec2(uTexel.x, -uTexel.y));

    float average = (2.0 * (lN + lS + lE + lW) + lNE + lNW + lSE + lSW) / 12.0;
    float lone = smoothstep(0.0, 1.0, clamp(abs(average - lM) / range, 0.0, 1.0));
    lone = lone * lone * 0.75;

    // Change across rows is strong where the edge runs along them.
    float acrossRows = 2.0 * abs(lN + lS - 2.0 * lM) + abs(lNE + lSE - 2.0 * lE) + abs(lNW + lSW - 2.0 * lW);
    float acrossColumns = 2.0 * abs(lE + lW - 2.0 * lM) + abs(lNE + lNW - 2.0 * lN) + abs(lSE + lSW - 2.0 * lS);
    bool horizontal = acrossRows >= acrossColumns;
    float lLow = horizontal ? lS : lW, lHigh = horizontal ? lN : lE;
    float gLow = abs(lLow - lM), gHigh = abs(lHigh - lM);
    vec2 across = horizontal ? vec2(0.0, uTexel.y) : vec2(uTexel.x, 0.0);
    float localAverage = 0.5 * (lHigh + lM);
    if (gLow >= gHigh) {
        across = -across;
        localAverage = 0.5 * (lLow + lM);
    }
    float gradient = 0.25 * max(gLow, gHigh);
    vec2 along = horizontal ? vec2(uTexel.x, 0.0) : vec2(0.0, uTexel.y);
    vec2 onEdge = vUV + across * 0.5;
    vec2 uvP = onEdge + along, uvN = onEdge - along;
    float eP = At(uvP) - localAverage, eN = At(uvN) - localAverage;
    bool doneP = abs(eP) >= gradient, doneN = abs(eN) >= gradient;
    const float STEPS[10] = float[](1.0, 1.0, 1.0, 1.0, 1.5, 2.0, 2.0, 2.0, 4.0, 8.0);
    for (int i = 0; i < 10 && !(doneP && doneN); ++i) {
        if (!doneP) {
            uvP += along * STEPS[i];
            eP = At(uvP) - localAverage;
            doneP = abs(eP) >= gradient;
        }
        if (!doneN) {
            uvN -= along * STEPS[i];
            eN = At(uvN) - localAverage;
            doneN = abs(eN) >= gradient;
        }
    }
    float dP = horizontal ? uvP.x - vUV.x : uvP.y - vUV.y;
    float dN = horizontal ? vUV.x - uvN.x : vUV.y - uvN.y;
    bool nearerN = dN < dP;
    float offset = 0.5 - min(dN, dP) / (dN + dP);
    // Only when the step's near end lies on the other side of the edge's mid value from this pixel.
    bool fits = ((nearerN ? eN : eP) < 0.0) != (lM < localAverage);
    offset = max(fits ? offset : 0.0, lone);
    fragColor = vec4(clamp(texture(uSource, vUV + across * offset).rgb, 0.0, 1.0), 1.0);
}
)";

// Subpixel morphological antialiasing, first pass: edges where the luminance steps, to the left (r) and above
// (g) of each pixel, dropped where a stronger step close by shows it is only shading.
const char* EDGES_FRAGMENT = R"(
out vec4 fragColor;
uniform sampler2D uSource;
float L(ivec2 p) {
    ivec2 size = textureSize(uSource, 0);
    return Luma(texelFetch(uSource, clamp(p, ivec2(0), size - 1), 0).rgb);
}
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    float l = L(p);
    float left = abs(l - L(p + ivec2(-1, 0))), top = abs(l - L(p + ivec2(0, 1)));
    vec2 e = step(vec2(0.1), vec2(left, top));
    if (e.x + e.y > 0.0) {
        float right = abs(l - L(p + ivec2(1, 0))), bottom = abs(l - L(p + ivec2(0, -1)));
        float farLeft = abs(L(p + ivec2(-1, 0)) - L(p + ivec2(-2, 0)));
        float farTop = abs(L(p + ivec2(0, 1)) - L(p + ivec2(0, 2)));
        float strongest = max(max(max(left, top), max(right, bottom)), max(farLeft, farTop));
        e *= step(vec2(0.5 * strongest), vec2(left, top));
    }
    fragColor = vec4(e, 0.0, 1.0);
}
)";

// Second pass: for each edge, how far it runs each way (up to 16 pixels) and how it ends (a step up or down
// across it, or none) give the line the jagged stair stands for; the area that line cuts from this pixel and
// from the one across the edge says how much each takes of the other. r: this pixel from the one above,
// g: the one above from this, b: this from the left one, a: the left one from this.
const char* WEIGHTS_FRAGMENT = R"(#version 330 core
out vec4 fragColor;
uniform sampler2D uSource;
ivec2 size;
vec2 E(ivec2 p) {
    if (any(lessThan(p, ivec2(0))) || any(greaterThanEqual(p, size))) return vec2(0.0);
    return texelFetch(uSource, p, 0).rg;
}
// The height of an end: +0.5 when the crossing edge goes into the far side, -0.5 into the near one.
float End(float far, float near) {
    if (far > 0.5 && near < 0.5) return 0.5;
    if (near > 0.5 && far < 0.5) return -0.5;
    return 0.0;
}
// The line's height at t along a run of n pixels, straight between the ends.
float Height(float t, float n, float h0, float h1) { return h0 + (h1 - h0) * t / n; }
// The area between the line from a to b (over width w) and the edge: above it (x) and below it (y).
vec2 Trapezoid(float a, float b, float w) {
    if (a >= 0.0 && b >= 0.0) return vec2((a + b) * 0.5 * w, 0.0);
    if (a <= 0.0 && b <= 0.0) return vec2(0.0, -(a + b) * 0.5 * w);
    float z = a / (a - b) * w;
    return a > 0.0 ? vec2(a * z * 0.5, -b * (w - z) * 0.5) : vec2(b * (w - z) * 0.5, -a * z * 0.5);
}
vec2 Coverage(float i, float n, float h0, float h1) {
    // Both ends stepping the same way is the side of a box, not a stair: its corners stay sharp.
    if (h0 * h1 > 0.0 || (h0 == 0.0 && h1 == 0.0)) return vec2(0.0);
    float a = Height(i, n, h0, h1), m = Height(i + 0.5, n, h0, h1), b = Height(i + 1.0, n, h0, h1);
    // A step at one end only is the end of a stair or the corner of a box: round it a quarter as much.
    float corner = h0 == 0.0 || h1 == 0.0 ? 0.25 : 1.0;
    return (Trapezoid(a, m, 0.5) + Trapezoid(m, b, 0.5)) * corner;
}
const int SEARCH = 16;
void main() {
    size = textureSize(uSource, 0);
    ivec2 p = ivec2(gl_FragCoord.xy);
    vec2 e = E(p);
    vec4 w = vec4(0.0);
    if (e.g > 0.5) {
        int l = 0, r = 0;
        while (l < SEARCH && E(p - ivec2(l + 1, 0)).g > 0.5) ++l;
        while (r < SEARCH && E(p + ivec2(r + 1, 0)).g > 0.5) ++r;
        ivec2 start = p - ivec2(l, 0), end = p + ivec2(r, 0);
        float h0 = End(E(start + ivec2(0, 1)).r, E(start).r);
        float h1 = End(E(end + ivec2(1, 1)).r, E(end + ivec2(1, 0)).r);
        vec2 a = Coverage(float(l), float(l + r + 1), h0, h1);
        w.r = a.y;
        w.g = a.x;
    }
    if (e.r > 0.5) {
        int d = 0, u = 0;
        while (d < SEARCH && E(p - ivec2(0, d + 1)).r > 0.5) ++d;
        while (u < SEARCH && E(p + ivec2(0, u + 1)).r > 0.5) ++u;
        ivec2 start = p - ivec2(0, d), end = p + ivec2(0, u);
        float h0 = End(E(start + ivec2(-1, -1)).g, E(start + ivec2(0, -1)).g);
        float h1 = End(E(end + ivec2(-1, 0)).g, E(end).g);
        vec2 a = Coverage(float(d), float(d + u + 1), h0, h1);
        w.b = a.y;
        w.a = a.x;
    }
    fragColor = w;
}
)";

// Third pass: each pixel mixes in its four neighbours by the weights of the edges between them.
const char* NEIGHBOURS_FRAGMENT = R"(#version 330 core
out vec4 fragColor;
uniform sampler2D uSource;
uniform sampler2D uSecond;
uniform ivec2 uOrigin;
ivec2 size;
vec3 C(ivec2 p) { return clamp(texelFetch(uSource, clamp(p, ivec2(0), size - 1), 0).rgb, 0.0, 1.0); }
vec4 W(ivec2 p) {
    if (any(lessThan(p, ivec2(0))) || any(greaterThanEqual(p, size))) return vec4(0.0);
    return texelFetch(uSecond, p, 0);
}
void main() {
    size = textureSize(uSource, 0);
    ivec2 p = ivec2(gl_FragCoord.xy) - uOrigin;
    vec4 own = W(p);
    float fromTop = own.r, fromLeft = own.b;
    float fromBottom = W(p + ivec2(0, -1)).g, fromRight = W(p + ivec2(1, 0)).a;
    float total = fromTop + fromLeft + fromBottom + fromRight;
    vec3 c = C(p);
    if (total > 0.0) {
        vec3 others = C(p + ivec2(0, 1)) * fromTop + C(p + ivec2(-1, 0)) * fromLeft + C(p + ivec2(0, -1)) * fromBottom +
                      C(p + ivec2(1, 0)) * fromRight;
        float keep = max(1.0 - total, 0.0);
        c = (c * keep + others) / (keep + total);
    }
    fragColor = vec4(c, 1.0);
}
)";

// GLSL wants the version line ahead of everything else. Fragments that get a helper put in front
// therefore carry none of their own, while the rest start with it themselves.
constexpr const char* VERSION = "#version 330 core\n";
// How much of each halo level comes from the wider one above it.
constexpr float HALO_SCATTER = 0.7f;
// The glow's share of the picture in the halo per unit of intensity.
constexpr float GLOW_SHARE = 0.03f;
// The averaged halo is dim next to the small bright things that make it; it is added at twice its strength.
constexpr float HALO_GAIN = 2.0f;

}  // namespace

// A linked program with the uniform locations of every pass. A name that a shader lacks yields -1,
// and GL ignores values sent to location -1, so one struct serves all the shaders.
struct GlPostProcess::Program {
    GLuint id = 0;
    GLint source, second, depth, texel, radius, nearClip, farClip, orthographic, focus, range, threshold, bloom, glow,
        halo, chroma, vignette, smoothness, aspect, origin;

    explicit Program(const std::string& fragment) {
        id = BuildGlProgram(GL_FULL_SCREEN_VERTEX, fragment.c_str(), "post-processing");
        auto at = [this](const char* n) { return glGetUniformLocation(id, n); };
        source = at("uSource");
        second = at("uSecond");
        depth = at("uDepth");
        texel = at("uTexel");
        radius = at("uRadius");
        nearClip = at("uNear");
        farClip = at("uFar");
        orthographic = at("uOrthographic");
        focus = at("uFocus");
        range = at("uRange");
        threshold = at("uThreshold");
        bloom = at("uBloom");
        glow = at("uGlow");
        halo = at("uHalo");
        chroma = at("uChroma");
        vignette = at("uVignette");
        smoothness = at("uSmoothness");
        aspect = at("uAspect");
        origin = at("uOrigin");
        // glUniform writes to the program in use, so it has to be made current first. The sampler
        // units stay stored in the program: 0 for the source, 1 for the second picture, 2 for the
        // depth. The passes then only bind textures.
        glUseProgram(id);
        glUniform1i(source, 0);
        glUniform1i(second, 1);
        glUniform1i(depth, 2);
    }
    ~Program() { glDeleteProgram(id); }
};

// Builds every program up front, whichever effects are switched on later, so a GL context must be
// current here. Helper and fragment are joined as plain text, in the order version, helper,
// fragment.
GlPostProcess::GlPostProcess() {
    // The depth helper undoes the projection. With near 1 and far 100, a stored depth of 0 gives
    // 200 / 200 = 1, a depth of 1 gives 200 / 2 = 100, and 0.5 gives only about 1.98. Blurriness
    // is 0 up to one range from the focus and 1 from two ranges on: with focus 10 and range 2,
    // distance 12 is sharp, 13 gives 0.5 and 14 gives 1.
    const std::string depthHelpers = std::string(VERSION) + DEPTH_HELPERS;
    const std::string luma = std::string(VERSION) + LUMA_HELPER;
    // The samples lie on a spiral, and the square root spreads them evenly over the disc: sample 7
    // of 28 sits at half the radius, so a quarter of them covers a quarter of the area. A sample
    // at a scaled distance of 0.5 counts fully when its own blurriness is 0.5 or more and not at
    // all at 0.35 or less. The centre has weight 1, so the division never meets zero.
    programs_[DOF_BLUR] = std::make_unique<Program>(depthHelpers + DOF_BLUR_FRAGMENT);
    programs_[DOF_BLEND] = std::make_unique<Program>(depthHelpers + DOF_BLEND_FRAGMENT);
    // With a threshold of 1 the knee is 0.5, so light starts to pass at a brightness of 0.5. At
    // 1.0 the soft curve gives 0.5 * 0.5 / 2 = 0.125, and at 1.5 it meets the straight line bright
    // - threshold at 0.5. Dividing by the brightness turns this into a factor on the colour, which
    // keeps the hue.
    programs_[BRIGHT] = std::make_unique<Program>(BRIGHT_FRAGMENT);
    // The centre weighs 4 and each corner 1, and the sum is divided by 8, so halving keeps the
    // overall brightness.
    programs_[DOWN] = std::make_unique<Program>(DOWN_FRAGMENT);
    // The swizzles of d reach the eight neighbours: for example d.zw is one texel to the left and
    // d.xw one to the right. The weights 1, 2 and 4 add up to 16, so this step does not brighten
    // the picture either.
    programs_[UP] = std::make_unique<Program>(UP_FRAGMENT);
    // The colour shift grows with the distance from the centre and is zero there. For the
    // vignette, r is 1 in the corners for any aspect. At smoothness 0.5 the darkening starts at r
    // = 0.5 and would be complete at 1.1, so a corner gets about 0.93 of it: an intensity of 0.5
    // leaves about 0.54 of the light.
    programs_[COMBINE] = std::make_unique<Program>(COMBINE_FRAGMENT);
    // Pixels with little contrast leave early: with a brightest neighbour of 0.8 the range has to
    // reach 0.1. For the others the shift is 0.5 minus the nearer end's share of the whole run.
    // With ends 1 and 7 pixels away that is 0.5 - 1 / 8 = 0.375 of a pixel; in the middle of a run
    // it is 0.
    programs_[FXAA] = std::make_unique<Program>(luma + FXAA_FRAGMENT);
    // A step of 0.12 to the left passes the limit of 0.1, but is dropped when the step to the
    // right is 0.4, since it is below half of the strongest. Reads are clamped to the picture, so
    // its left and top borders compare a pixel with itself and give no edge.
    programs_[EDGES] = std::make_unique<Program>(luma + EDGES_FRAGMENT);
    // Take a run of 4 pixels that ends at +0.5 on the left and -0.5 on the right. The line falls
    // from 0.5 to 0.25 over the first pixel, which gives an area of 0.375 above the edge, and the
    // second gets 0.125. The third and fourth get the same areas below it, in reverse order. The
    // height never exceeds 0.5, so neither does a weight.
    programs_[WEIGHTS] = std::make_unique<Program>(WEIGHTS_FRAGMENT);
    // A pixel stores weights only for its top and left edges, so those for the bottom and right
    // come from the neighbours below and to the right. With a total of 0.375 the pixel keeps 0.625
    // of itself. When the total passes 1 nothing is kept, and the division scales the neighbours
    // back to a full colour.
    programs_[NEIGHBOURS] = std::make_unique<Program>(NEIGHBOURS_FRAGMENT);
    // The passes read no vertex attributes, but a core profile draws nothing without a vertex
    // array bound, so an empty one is kept for them.
    glGenVertexArrays(1, &vao_);
}

// Deletes GL objects, so the context must still be current here and while the programs go after
// the body.
GlPostProcess::~GlPostProcess() {
    for (Picture* p : {&scene_, &dofBlur_, &dofResult_, &combined_, &edges_, &weights_}) Release(*p);
    for (Picture& p : halo_) Release(p);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void GlPostProcess::Release(Picture& p) {
    if (p.framebuffer) glDeleteFramebuffers(1, &p.framebuffer);
    if (p.texture) glDeleteTextures(1, &p.texture);
    if (p.depth) glDeleteTextures(1, &p.depth);
    // Clearing the names makes a second Release do nothing and lets Ensure see that the picture
    // has to be made again.
    p = {};
}

// Makes the picture unless it already exists at this size. Only the size is compared, not the
// format or the depth, so a given picture must be asked for with the same two flags each time.
void GlPostProcess::Ensure(Picture& p, int width, int height, bool half, bool withDepth) {
    // Halving a small picture can reach zero: 1 >> 1 is 0, and a texture without pixels cannot be
    // drawn into.
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (p.texture && p.width == width && p.height == height) return;
    Release(p);
    p.width = width;
    p.height = height;
    glGenTextures(1, &p.texture);
    glBindTexture(GL_TEXTURE_2D, p.texture);
    // Half floats keep light above 1, which the bloom's threshold and the depth of field work on;
    // eight bits would cut it off at 1.
    glTexImage2D(GL_TEXTURE_2D, 0, half ? GL_RGBA16F : GL_RGBA8, width, height, 0, GL_RGBA,
                 half ? GL_HALF_FLOAT : GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps. This texture has none and would count as
    // incomplete, so the filter has to be set.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Blurs and halos sample past the border. Clamping repeats the edge pixel there, where
    // wrapping would bring in light from the opposite side.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &p.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, p.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, p.texture, 0);
    if (withDepth) {
        glGenTextures(1, &p.depth);
        glBindTexture(GL_TEXTURE_2D, p.depth);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                     nullptr);
        // Depth is read unfiltered: a mean of a near and a far value would be a distance at which
        // nothing stands.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, p.depth, 0);
    }
    // A failure is only logged; the picture is kept, so the same size is not tried again in the
    // next frame.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Logger::Error("A post-processing picture of " + std::to_string(width) + " x " + std::to_string(height) +
                      " cannot be drawn into on this device.");
}

// Returns the program so that the caller can set its uniforms, which reach it only while it is the
// one in use.
GlPostProcess::Program& GlPostProcess::Use(ProgramKind kind) {
    Program& p = *programs_[kind];
    glUseProgram(p.id);
    return p;
}

void GlPostProcess::Bind(int unit, uint32_t texture) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture);
}

// Three vertices without a buffer: the shared vertex shader has to make the positions itself. The
// viewport is set for each draw because the targets differ in size, and x and y are nonzero only
// for the caller's framebuffer.
void GlPostProcess::Draw(uint32_t framebuffer, int x, int y, int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(x, y, width, height);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

// The settings are copied so that Finish works with the same ones the scene was begun with.
// Nothing is cleared here, so a reused picture still holds the previous frame.
void GlPostProcess::BeginScene(const PostProcessStack& stack, int width, int height) {
    stack_ = stack;
    Ensure(scene_, width, height, true, true);
    glBindFramebuffer(GL_FRAMEBUFFER, scene_.framebuffer);
    glViewport(0, 0, width, height);
    // The scissor box follows the viewport, so a scissored clear or draw covers this picture and
    // not an earlier rectangle.
    glScissor(0, 0, width, height);
}

// Runs the passes that are switched on and returns how many were drawn. The result goes into the
// given framebuffer with its lower left corner at x, y, at the size the scene was begun with.
int GlPostProcess::Finish(uint32_t framebuffer, int x, int y) {
    const int w = scene_.width, h = scene_.height;
    // Ensure keeps both sides at 1 or more, so after BeginScene the height is never zero.
    const float aspect = static_cast<float>(w) / static_cast<float>(h);
    int passes = 0;
    // Each pass has to replace every pixel of its target, so state left over from the scene that
    // could reject or mix pixels is switched off.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_FALSE);
    glBindVertexArray(vao_);

    // Points at the picture the next pass should read. It always names a full-size picture, never
    // a halo level.
    const Picture* colour = &scene_;
    if (stack_.depthOfField) {
        // The blur runs at half size, which leaves it a quarter of the pixels for its 28 samples.
        Ensure(dofBlur_, w / 2, h / 2, true);
        Ensure(dofResult_, w, h, true);
        // Both programs take the same depth settings. The order matters, since the second reads
        // what the first has drawn.
        for (ProgramKind kind : {DOF_BLUR, DOF_BLEND}) {
            Program& p = Use(kind);
            glUniform1f(p.nearClip, stack_.nearClip);
            glUniform1f(p.farClip, stack_.farClip);
            glUniform1i(p.orthographic, stack_.orthographic ? 1 : 0);
            glUniform1f(p.focus, stack_.focusDistance);
            glUniform1f(p.range, stack_.focusRange);
            // The radius is a share of the height. Dividing by the aspect keeps the disc round: at
            // 1600 x 800, a maxBlur of 0.02 becomes 0.01 of the width and 0.02 of the height, 16
            // pixels either way.
            glUniform2f(p.radius, stack_.maxBlur / aspect, stack_.maxBlur);
            Bind(0, scene_.texture);
            // Never the picture being drawn into.
            Bind(1, kind == DOF_BLEND ? dofBlur_.texture : 0);
            Bind(2, scene_.depth);
            const Picture& into = kind == DOF_BLUR ? dofBlur_ : dofResult_;
            Draw(into.framebuffer, 0, 0, into.width, into.height);
            ++passes;
        }
        colour = &dofResult_;
    }

    const bool halo = stack_.bloom || stack_.Glow();
    // The count must be at least 1, because the first level is drawn and read without a check.
    const int levels = PostProcessStack::BloomLevels(w, h);
    if (halo) {
        halo_.resize(static_cast<size_t>(levels));
        // Each level is half the one before: 1920 x 1080 gives 960 x 540, then 480 x 270, then 240
        // x 135.
        for (int i = 0; i < levels; ++i) Ensure(halo_[i], w >> (i + 1), h >> (i + 1), true);
        Program& bright = Use(BRIGHT);
        glUniform2f(bright.texel, 1.0f / w, 1.0f / h);
        glUniform1f(bright.threshold, stack_.bloomThreshold);
        // Zero when only the glow is on, so that a leftover intensity adds nothing.
        glUniform1f(bright.bloom, stack_.bloom ? stack_.bloomIntensity : 0.0f);
        // The glow spreads the whole picture; a small share per unit keeps 5 strong but not washed out.
        glUniform1f(bright.glow, stack_.glowIntensity * GLOW_SHARE);
        Bind(0, colour->texture);
        Draw(halo_[0].framebuffer, 0, 0, halo_[0].width, halo_[0].height);
        ++passes;
        Program& down = Use(DOWN);
        for (int i = 1; i < levels; ++i) {
            // The texel belongs to the larger level being read, not to the one being drawn.
            glUniform2f(down.texel, 1.0f / halo_[i - 1].width, 1.0f / halo_[i - 1].height);
            Bind(0, halo_[i - 1].texture);
            Draw(halo_[i].framebuffer, 0, 0, halo_[i].width, halo_[i].height);
            ++passes;
        }
        Program& up = Use(UP);
        // Each level keeps a share of its own sharper light and takes the rest from the wider one above it, so
        // the result is a weighted average in which the wide levels weigh most: a soft halo, not a brighter copy.
        glEnable(GL_BLEND);
        glBlendColor(0.0f, 0.0f, 0.0f, HALO_SCATTER);
        // With three levels, the first ends as 0.3 of its own light, 0.7 * 0.3 = 0.21 of the
        // second's and 0.7 * 0.7 = 0.49 of the third's. The shares add up to 1.
        glBlendFunc(GL_CONSTANT_ALPHA, GL_ONE_MINUS_CONSTANT_ALPHA);
        // Goes from the smallest level to the largest, since each must have taken in the wider
        // ones before it is spread further.
        for (int i = levels - 1; i > 0; --i) {
            glUniform2f(up.texel, 1.0f / halo_[i].width, 1.0f / halo_[i].height);
            Bind(0, halo_[i].texture);
            Draw(halo_[i - 1].framebuffer, 0, 0, halo_[i - 1].width, halo_[i - 1].height);
            ++passes;
        }
        // The next passes replace their targets; left on, the blending would mix them with old
        // content.
        glDisable(GL_BLEND);
    }

    const bool colourEffects = halo || stack_.vignette || stack_.chromaticAberration;
    const bool antialias = stack_.antialiasing != PostProcessAntialiasing::None;
    // Without antialiasing this pass runs even when no effect is on, because something has to
    // carry the picture into the caller's framebuffer. With antialiasing alone it is skipped, and
    // those shaders clamp the colours themselves.
    if (colourEffects || !antialias) {
        Program& p = Use(COMBINE);
        glUniform1f(p.halo, halo ? HALO_GAIN : 0.0f);
        // Intensity 1 moves red and blue by 0.5 * 0.02 = 0.01 of the width at the left and right
        // edges, about 19 pixels of 1920. The farthest sample lies one and a half times as far
        // out.
        glUniform1f(p.chroma, stack_.chromaticAberration ? stack_.chromaticIntensity * 0.02f : 0.0f);
        glUniform1f(p.vignette, stack_.vignette ? stack_.vignetteIntensity : 0.0f);
        glUniform1f(p.smoothness, stack_.vignetteSmoothness);
        glUniform1f(p.aspect, aspect);
        Bind(0, colour->texture);
        Bind(1, halo ? halo_[0].texture : 0);
        if (antialias) {
            Ensure(combined_, w, h, false);
            Draw(combined_.framebuffer, 0, 0, w, h);
            colour = &combined_;
        } else {
            // Nothing follows in this case, so the pass draws straight into the target.
            Draw(framebuffer, x, y, w, h);
        }
        ++passes;
    }

    if (stack_.antialiasing == PostProcessAntialiasing::FastApproximate) {
        Program& p = Use(FXAA);
        glUniform2f(p.texel, 1.0f / w, 1.0f / h);
        Bind(0, colour->texture);
        Draw(framebuffer, x, y, w, h);
        ++passes;
    } else if (stack_.antialiasing == PostProcessAntialiasing::SubpixelMorphological) {
        // Eight bits are enough here: edges are 0 or 1, and the weights lie between 0 and 0.5.
        Ensure(edges_, w, h, false);
        Ensure(weights_, w, h, false);
        // These two programs need no uniforms set: they take the size from the texture and the
        // position from the pixel being drawn, which matches because their targets start at 0, 0.
        Use(EDGES);
        Bind(0, colour->texture);
        Draw(edges_.framebuffer, 0, 0, w, h);
        Use(WEIGHTS);
        Bind(0, edges_.texture);
        Draw(weights_.framebuffer, 0, 0, w, h);
        Program& p = Use(NEIGHBOURS);
        // This pass draws at x, y in the caller's framebuffer, so the shader subtracts that
        // origin: with x = 100, window column 100 reads picture column 0.
        glUniform2i(p.origin, x, y);
        Bind(0, colour->texture);
        Bind(1, weights_.texture);
        Draw(framebuffer, x, y, w, h);
        passes += 3;
    }

    // Back to what the scene drawing expects.
    Bind(2, 0);
    Bind(1, 0);
    // Unit 0 comes last so that it stays the active one. Unbinding also keeps the scene's textures
    // from being bound for reading when the next frame draws into them.
    Bind(0, 0);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    // Leaves the caller's framebuffer and rectangle in place, so whatever is drawn next lands on
    // top of the finished picture.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(x, y, w, h);
    // For example, depth of field gives 2, a halo of three levels 1 + 2 + 2 = 5, the colour
    // effects 1 and the morphological antialiasing 3, which makes 11.
    return passes;
}

}  // namespace engine
