#pragma once
// A drop-down list on a canvas: a selection box showing the value, and a list of elements (one
// per item, cloned from a template element) that unfolds to one of four sides with a scale
// tween, an optional group fade and a turning arrow. While open, the menu and a backdrop mask
// are lifted to the top of the root canvas. Writing Value, or clicking an element, raises one
// value-change event carrying the list; an initialisation selects its item silently.
//
// Items are strings, or the names of an enumeration's values (registered with ENGINE_ENUM).
// The list copies the items it is given, so the elements always match them.
#include <algorithm>
#include <cxxabi.h>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Core.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/DropDownItemElement.h"

enum class DropDownDirction { Up = 0, Down = 1, Left = 2, Right = 3 };

class DropDownItem;
using ItemValueChangeEvent = engine::Event<engine::Ref<DropDownItem>>;

class DropDownItem : public engine::Component {
    ENGINE_COMPONENT(DropDownItem, engine::Component)

public:
    static inline const std::string emptyValue = "";
    static constexpr float foldTweenTime = 0.5f;  // seconds of tween per unit of travel

    bool alignElementWithContent = true;  // elements take the selection box's width (or height)
    float preAlignSizeValue = -1;         // the size last aligned to; -1 = none yet
    bool AutoInit = false;                // Init() by itself, autoInitDelayTime after the first frame
    float autoInitDelayTime = 0;          // s, unscaled
    bool foldFlag = true;                 // closed
    engine::Vector3 foldScale{1, 0, 1};   // item root's scale when closed (set by the layout)
    engine::Vector3 unfoldScale{1, 1, 1};
    DropDownDirction direction = DropDownDirction::Down;
    engine::Vector3 foldArrowRotation{0, 0, 90};  // degrees
    engine::Vector3 unfoldArrowRotation{0, 0, 0};
    engine::Ref<engine::RectTransform> foldArrowFlag;
    engine::Ref<DropDownItemElement> selectValue;       // the selection box
    engine::Ref<DropDownItemElement> itemPrefab;        // template element, kept inactive
    engine::Ref<engine::RectTransform> itemButtonRoot;  // parent of the elements; the part that folds
    engine::Ref<engine::RectTransform> menuBgMask;
    engine::Ref<engine::Transform> _menuRoot;  // lifted while open; empty: this object
    engine::Vector3 offset;                    // first element's position in the item root
    engine::Vector3 interval;                  // step between elements
    std::vector<std::string> itemList;
    std::vector<engine::Ref<DropDownItemElement>> itemButtons;
    ItemValueChangeEvent ValueChangeEvent;
    engine::Ref<engine::Canvas> _rootCanvas;
    int oldSiblingIndex = -1;  // recorded on the first lift or put-back
    engine::Ref<engine::Transform> oldParent;
    std::string _value;

    const std::string& Value() const { return _value; }
    // Unknown values log an error and become "" (the empty selection); a change raises the event.
    void SetValue(const std::string& value);
    engine::Transform& menuRoot();
    engine::Ref<engine::Canvas> rootCanvas();

    void Init();
    void Init(const std::vector<std::string>& targetList);  // keeps the value when it is an item
    void Init(const std::string& selectItem);
    void Init(const std::vector<std::string>& targetList, const std::string& selectItem);
    template <class E>
    requires std::is_enum_v<E>
    void Init(E selectItem) { Init(GetEnumStringList<E>(), engine::EnumName(selectItem)); }

    // Over arrays of drop-downs; a missing one is logged and skipped.
    static void Init(const std::vector<engine::Ref<DropDownItem>>& items, const std::vector<std::string>& targetList,
                     const std::string& selectItem);
    template <class E>
    requires std::is_enum_v<E>
    static void Init(const std::vector<engine::Ref<DropDownItem>>& items, E selectItem) {
        Init(items, GetEnumStringList<E>(), engine::EnumName(selectItem));
    }
    template <class E>
    requires std::is_enum_v<E>
    static void Init(const std::vector<engine::Ref<DropDownItem>>& items, const std::vector<E>& values, E selectItem) {
        std::vector<std::string> names;
        for (E v : values) names.push_back(engine::EnumName(v));
        Init(items, names, engine::EnumName(selectItem));
    }
    static void AddListener(const std::function<void(engine::Ref<DropDownItem>)>& callback,
                            const std::vector<engine::Ref<DropDownItem>>& items);

    // The names of the enumeration's values, in declaration order.
    template <class E>
    requires std::is_enum_v<E>
    static std::vector<std::string> GetEnumStringList() { return engine::EnumNames<E>(); }
    // Value as one of the enumeration's names (exact); throws std::invalid_argument otherwise.
    template <class E>
    requires std::is_enum_v<E> E GetEnumValue()
    const {
        E out{};
        if (!engine::EnumParse(_value, out))
            throw std::invalid_argument("Requested value '" + _value + "' was not found.");
        return out;
    }
    // GetEnumValue guarded: false, target unchanged and an error line on failure.
    template <class E>
    requires std::is_enum_v<E>
    bool TryGetEnumValue(E& target) const {
        try {
            target = GetEnumValue<E>();
            return true;
        } catch (const std::exception& e) {
            engine::Log::Error(
                "Parse Value(" + _value + ") to  EnumType(" + EnumTypeName<E>() + ") Exception :" + e.what(), this);
            return false;
        }
    }

    void UpdateSizeInfo() { UpdateSizeInfo(direction); }
    void UpdateSizeInfo(DropDownDirction targetDirection);
    void ToggleFold() { ToggleFold(!foldFlag); }
    void ToggleFold(bool flag);  // true folds, false opens
    void SetSortOrder(bool topFlag);
    void OnElementToggle(engine::Ref<DropDownItemElement> clickItem);

protected:
    void Start() override;  // AutoInit

private:
    std::string CheckTargetSelect(const std::string& value) const;
    void CheckAlignElementSize();
    void UpdateSelectText();
    static void SetAnchorAndPivot(engine::RectTransform& rect, engine::Vector2 point);

    template <class E>
    static std::string EnumTypeName() {
        int status = 0;
        char* demangled = abi::__cxa_demangle(typeid(E).name(), nullptr, nullptr, &status);
        std::string name = status == 0 && demangled ? demangled : typeid(E).name();
        std::free(demangled);
        const auto colon = name.rfind("::");
        return colon == std::string::npos ? name : name.substr(colon + 2);
    }
};

ENGINE_ENUM(DropDownDirction, {"Up", DropDownDirction::Up}, {"Down", DropDownDirction::Down},
            {"Left", DropDownDirction::Left}, {"Right", DropDownDirction::Right})
