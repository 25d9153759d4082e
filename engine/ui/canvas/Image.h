#pragma once

#include "engine/core/Object.h"
#include "engine/math/Rect.h"
#include "engine/registry/EnumNames.h"
#include "engine/rendering/textures/Sprite.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/layout/ILayoutElement.h"

namespace engine {

class TypeRegistry;
class Sprite;

// A sprite in a rectangle: stretched (Simple), with its borders kept at their size and the middle stretched
// (Sliced), or partly shown (Filled: a fraction of it, cut horizontally, vertically or around the centre).
// Without a sprite it is a plain rectangle of its colour.
class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple = 0, Sliced = 1, Filled = 3 };
    static constexpr EnumName<Type> TYPE_NAMES[] = {
        {Type::Simple, "Simple"}, {Type::Sliced, "Sliced"}, {Type::Filled, "Filled"}};
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 4 };
    static constexpr EnumName<FillMethod> FILL_METHOD_NAMES[] = {{FillMethod::Horizontal, "Horizontal"},
                                                                 {FillMethod::Vertical, "Vertical"},
                                                                 {FillMethod::Radial360, "Radial360"}};
    // Horizontal: Left 0, Right 1; Vertical: Bottom 0, Top 1; Radial360: Bottom 0, Right 1, Top 2, Left 3.
    enum class Origin { Left = 0, Right = 1 };

    Sprite* GetSprite() const;
    void SetSprite(Sprite* sprite);
    // The same as a handle, for scene data.
    Ref<Sprite> SpriteRef() const { return sprite_; }
    void SetSpriteRef(const Ref<Sprite>& sprite) { SetSprite(sprite.Get()); }
    Type GetType() const { return type_; }
    void SetType(Type type);
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method);
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise);
    int FillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin);
    bool FillCenter() const { return fillCenter_; }
    void SetFillCenter(bool fill);
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool preserve);

    // Sets the rectangle to the sprite's size.
    void SetNativeSize();

    Texture2D* MainTexture() const override;

    // Its preferred size is the sprite's (the borders for sliced images); it has no minimum or flexible size.
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float MinWidth() const override { return 0.0f; }
    float PreferredWidth() const override;
    float FlexibleWidth() const override { return -1.0f; }
    float MinHeight() const override { return 0.0f; }
    float PreferredHeight() const override;
    float FlexibleHeight() const override { return -1.0f; }
    int LayoutPriority() const override { return 0; }

protected:
    void OnPopulateMesh(UiGeometry& geometry) override;

private:
    // UI units per sprite pixel.
    float PixelsToUnits() const;
    void FillSimple(UiGeometry& g, const Rect& r) const;
    void FillSliced(UiGeometry& g, const Rect& r) const;
    void FillFilled(UiGeometry& g, const Rect& r) const;

    Ref<Sprite> sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1.0f;
    bool fillClockwise_ = true;
    int fillOrigin_ = 0;
    bool fillCenter_ = true;
    bool preserveAspect_ = false;

public:
    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
