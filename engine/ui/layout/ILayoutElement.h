#pragma once

namespace engine {

// What an element tells the layout about its size. The horizontal step runs before the vertical one, so a
// height may depend on the width just given (wrapped text). A negative value means "no opinion".
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() = 0;
    virtual void CalculateLayoutInputVertical() = 0;
    virtual float MinWidth() const = 0;
    virtual float PreferredWidth() const = 0;
    virtual float FlexibleWidth() const = 0;
    virtual float MinHeight() const = 0;
    virtual float PreferredHeight() const = 0;
    virtual float FlexibleHeight() const = 0;
    // Of several elements on one object, the highest priority with an opinion wins.
    virtual int LayoutPriority() const = 0;
};

// Something that sets its own rectangle or its children's (layout groups, fitters): horizontal first.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// A controller that arranges its children (as opposed to one that sizes its own object).
class ILayoutGroup : public ILayoutController {};
class ILayoutSelfController : public ILayoutController {};

// A layout element that the layout leaves out when it says so (LayoutElement.ignoreLayout).
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool IgnoreLayout() const = 0;
};

}  // namespace engine
