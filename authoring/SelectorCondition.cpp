/*
 * Narrows a selector's result list in place, one removal pass after another. A condition fetches
 * the shared list through LiveResults, then applies its own passes, often built from the word,
 * identity and count steps at the top. Since passes only remove, several conditions run in turn
 * keep what satisfies all of them. An empty list or zero mask switches its pass off, and a result
 * of a kind the pass does not handle is left in. CullResultWithResearch refills the list before
 * culling.
 */
#include "authoring/SelectorCondition.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include "authoring/CalvorineMethod.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"

namespace {
using Results = std::vector<engine::Ref<engine::Component>>;

// One cull step: every result is tested once and those failing are removed, the rest in order.
void RemoveWhere(Results& results, const std::function<bool(engine::Component&)>& remove) {
    // An empty reference is kept, not tested, so remove may rely on a live component.
    std::erase_if(results, [&](const engine::Ref<engine::Component>& r) { return r && remove(*r); });
}

// A step over results of one kind; the others are left in place.
template <class T>
void RemoveKindWhere(Results& results, const std::function<bool(T&)>& remove) {
    // A failed cast counts as not removed: a Text in the list survives a renderer's step.
    RemoveWhere(results, [&](engine::Component& c) {
        auto* t = dynamic_cast<T*>(&c);
        return t && remove(*t);
    });
}

template <class V>
bool Holds(const std::vector<V>& list, const V& v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

// An empty word is found in every text, as find returns 0 for it.
bool Contains(const std::string& text, const std::string& word) { return text.find(word) != std::string::npos; }

std::string Upper(std::string s) {
    // toupper needs a value in unsigned char range; a negative char would be undefined behaviour.
    // It works byte by byte, so multi-byte UTF-8 characters are not folded as a whole.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool ContainsAny(const std::string& text, const std::vector<std::string>& words) {
    // False for an empty list, which is why callers test for emptiness before they remove what
    // matches nothing.
    return std::any_of(words.begin(), words.end(), [&](const std::string& w) { return Contains(text, w); });
}

// Except words (empty ones skipped) remove the texts holding them; expect words, when there
// are any, keep only the texts holding one.
template <class T>
void WordSteps(Results& results, const std::vector<std::string>& exceptWords, const std::vector<std::string>& expectWords,
               const std::function<std::string(T&)>& textOf) {
    // The match is a case-sensitive substring. With except "LOD" and expect "Lamp", "Lamp_LOD1"
    // and "Door" go and "Lamp" stays; a text holding both kinds of word is removed.
    for (const std::string& w : exceptWords)
        if (!w.empty()) RemoveKindWhere<T>(results, [&](T& c) { return Contains(textOf(c), w); });
    // An empty expect word is not skipped and matches every text, so a list holding one removes
    // nothing.
    if (!expectWords.empty()) RemoveKindWhere<T>(results, [&](T& c) { return !ContainsAny(textOf(c), expectWords); });
}

// Each except entry removes the results whose value is it; a non-empty expect list keeps those
// whose value is one of its entries.
template <class T, class V>
void IdentitySteps(Results& results, const std::vector<V>& exceptList, const std::vector<V>& expectList,
                   const std::function<V(T&)>& valueOf) {
    // Values match whole, by ==. A value in both lists is removed, since the except entries go
    // first and nothing puts it back.
    for (const V& e : exceptList) RemoveKindWhere<T>(results, [&](T& c) { return valueOf(c) == e; });
    if (!expectList.empty()) RemoveKindWhere<T>(results, [&](T& c) { return !Holds(expectList, valueOf(c)); });
}

// The count step of materials and sub-meshes: exactly one flag set, or nothing happens.
template <class T>
void CountStep(Results& results, bool single, bool multi, const std::function<int(T&)>& countOf) {
    if (single == multi) return;
    // A count of 0 passes as single. Of counts 0, 1 and 3, single keeps 0 and 1, multi keeps only
    // 3.
    RemoveKindWhere<T>(results, [&](T& c) { return single ? countOf(c) > 1 : countOf(c) <= 1; });
}

// Any filled slot of the renderer passes the test.
bool AnySlot(const engine::MeshRenderer& r, const std::function<bool(const engine::Material&)>& test) {
    // A renderer with no filled slot gives false: except steps leave it in, expect steps, which
    // negate this, remove it.
    for (const engine::MaterialPtr& m : r.sharedMaterials())
        if (m && test(*m)) return true;
    return false;
}
}  // namespace

// ---- the base ---------------------------------------------------------------------------------

bool SelectorCondition::FindSelector() {
    targetSelector = GetComponent<GameObjectSelector>();
    if (!targetSelector) {
        engine::Log::Error(GetType().name + " on " + gameObject().name + " has no GameObjectSelector beside it", this);
        return false;
    }
    return true;
}

void SelectorCondition::ResetFor(const char* typeName) {
    if (FindSelector()) targetSelector->targetTypeName = typeName;
}

// The pointer leads into the selector's own list, so a cull changes what other conditions and
// MaterialReplace see. Emptied references are dropped first; null, with no log line, means there
// is no selector.
Results* SelectorCondition::LiveResults() {
    if (!targetSelector) return nullptr;
    CalvorineMethod::ClearNullItem(targetSelector->results);
    return &targetSelector->results;
}

void SelectorCondition::CullResultWithResearch() {
    if (!targetSelector) {
        engine::Log::Error(GetType().name + " on " + gameObject().name + " has no selector to search with", this);
        return;
    }
    // The search starts the list afresh, undoing earlier culls, so in a chain only the first
    // condition should use this.
    targetSelector->SearchType();
    CullResult();
}

// ---- the conditions -----------------------------------------------------------------------------

void SelectorComponentCondition::CullResult() {
    Results* r = LiveResults();
    if (!r) return;
    RemoveWhere(*r, [&](engine::Component& c) {
        // Looks at the object carrying the result, so the named component may be a different one
        // from the result itself.
        const bool has = c.gameObject().GetComponentByTypeName(targetComponentName) != nullptr;
        return expectComponent ? !has : has;
    });
}

void SelectorImageCondition::CullResult() {
    Results* r = LiveResults();
    if (!r) return;
    IdentitySteps<engine::Image, engine::Sprite>(*r, exceptSprites, expectSprites,
                                                  [](engine::Image& i) { return i.sprite; });
}

void SelectorMeshFilterCondition::CullResult() {
    Results* r = LiveResults();
    if (!r) return;
    // A filter without a mesh counts 0 sub-meshes, so requireSingleSubMesh keeps it and
    // requireMultiSubMesh removes it.
    CountStep<engine::MeshFilter>(*r, requireSingleSubMesh, requireMultiSubMesh, [](engine::MeshFilter& f) {
        return f.sharedMesh ? f.sharedMesh->subMeshCount : 0;
    });
    IdentitySteps<engine::MeshFilter, engine::MeshPtr>(*r, exceptMeshs, expectMeshs,
                                                        [](engine::MeshFilter& f) { return f.sharedMesh; });
    // Words are matched against the mesh's name, not the object's. A missing mesh gives the empty
    // text, which no except word hits and which only an empty expect word keeps.
    WordSteps<engine::MeshFilter>(*r, selfExceptWords, selfExpectWords, [](engine::MeshFilter& f) {
        return f.sharedMesh ? f.sharedMesh->name : std::string();
    });
}

void SelectorNameCondition::CullResult() {
    Results* r = LiveResults();
    if (!r) return;
    // Both sides are raised to upper case in copies, which makes the match ignore case while the
    // fields keep their spelling.
    std::vector<std::string> parents, except, expect;
    for (auto& w : parentKeyWords) parents.push_back(Upper(w));
    for (auto& w : selfExceptWords) except.push_back(Upper(w));
    for (auto& w : selfExpectWords) expect.push_back(Upper(w));
    // Only the direct parent's name counts, and an object without a parent is kept. With the
    // keyword "lamp", children of "StreetLamps" stay and children of "Doors" go.
    if (!parents.empty())
        RemoveWhere(*r, [&](engine::Component& c) {
            engine::Transform* p = c.transform().parent();
            return p && !ContainsAny(Upper(p->gameObject().name), parents);
        });
    WordSteps<engine::Component>(*r, except, expect,
                                 [](engine::Component& c) { return Upper(c.gameObject().name); });
}

void SelectorRendererCondition::CullResult() {
    Results* r = LiveResults();
    if (!r) return;
    using engine::Material;
    using engine::MeshRenderer;
    CountStep<MeshRenderer>(*r, requireSingleMatetrial, requireMultiMatetrial, [](MeshRenderer& m) {
        return static_cast<int>(m.sharedMaterials().size());
    });
    // Materials: any slot, filled or not, so that an empty entry matches an empty slot.
    for (const engine::MaterialPtr& e : exceptMaterials)
        RemoveKindWhere<MeshRenderer>(*r, [&](MeshRenderer& m) { return Holds(m.sharedMaterials(), e); });
    // One listed slot is enough to stay, whatever the others hold. A renderer without slots goes,
    // as none_of is true for an empty range.
    if (!expectMaterials.empty())
        RemoveKindWhere<MeshRenderer>(*r, [&](MeshRenderer& m) {
            auto slots = m.sharedMaterials();
            return std::none_of(slots.begin(), slots.end(), [&](auto& s) { return Holds(expectMaterials, s); });
        });
    // Reads the one property named by texturePropertyName. Slots without a material never reach
    // this, so an empty texture entry can match only a filled slot that has no texture there.
    auto textureOf = [this](const Material& m) { return m.GetTexture(texturePropertyName); };
    for (const engine::TexturePtr& e : exceptTextures)
        RemoveKindWhere<MeshRenderer>(*r, [&](MeshRenderer& m) {
            return AnySlot(m, [&](const Material& mat) { return textureOf(mat) == e; });
        });
    if (!expectTextures.empty())
        RemoveKindWhere<MeshRenderer>(*r, [&](MeshRenderer& m) {
            return !AnySlot(m, [&](const Material& mat) { return Holds(expectTextures, textureOf(mat)); });
        });
    for (const std::string& e : exceptShaders)
        RemoveKindWhere<MeshRenderer>(*r, [&](MeshRenderer& m) {
            return AnySlot(m, [&](const Material& mat) { return mat.shader == e; });
        });
    if (!expectShaders.empty())
        RemoveKindWhere<MeshRenderer>(*r, [&](MeshRenderer& m) {
            return !AnySlot(m, [&](const Material& mat) { return Holds(expectShaders, mat.shader); });
        });
}

void SelectorTagAndLayerCondition::CullResult() {
    Results* r = LiveResults();
    if (!r) return;
    // Tags go through the word step, so they match in part: expecting "Enemy" also keeps
    // "EnemyBoss".
    WordSteps<engine::Component>(*r, exceptTags, expectTags, [](engine::Component& c) { return c.gameObject().tag; });
    // A zero mask turns its step off; otherwise an empty expectLayers would leave nothing. An
    // object in both masks is removed.
    if (exceptLayers != 0)
        RemoveWhere(*r, [&](engine::Component& c) { return CalvorineMethod::IsInLayerMask(c.gameObject(), exceptLayers); });
    if (expectLayers != 0)
        RemoveWhere(*r, [&](engine::Component& c) { return !CalvorineMethod::IsInLayerMask(c.gameObject(), expectLayers); });
}

void SelectorTextCondition::CullResult() {
    Results* r = LiveResults();
    if (!r) return;
    // Unlike names and tags, fonts must equal an entry in full. The style step sees only what the
    // font step left, so a text has to pass both.
    IdentitySteps<engine::Text, std::string>(*r, exceptFonts, expectFonts, [](engine::Text& t) { return t.font; });
    IdentitySteps<engine::Text, engine::FontStyle>(*r, exceptFontsStyle, expectFontsStyle,
                                                    [](engine::Text& t) { return t.fontStyle; });
}

// The flag is the wanted sign of a - b: 3 against 2 passes with 1 only. Equality is exact, without
// tolerance, and a flag outside -1, 0 and 1 passes nothing, so CullTranform then empties the list.
bool SelectorTransformCondition::CompareFloat(float a, float b, int flag) {
    switch (flag) {
        case 0:
            return a == b;
        case 1:
            return a > b;
        case -1:
            return a < b;
        default:
            return false;
    }
}

// Reads one number from each result's transform and keeps the result when CompareFloat accepts it
// against targetValue. With targetValue 2 and flag 1, ScaleY values 1, 2 and 3 leave only the
// last.
void SelectorTransformCondition::CullTranform(Value value) {
    Results* r = LiveResults();
    if (!r) return;
    RemoveWhere(*r, [&](engine::Component& c) {
        const engine::Transform& t = c.transform();
        float v = 0;
        switch (value) {
            case Value::PositionX: v = t.localPosition().x; break;
            case Value::PositionY: v = t.localPosition().y; break;
            case Value::PositionZ: v = t.localPosition().z; break;
            case Value::RotationX: v = t.eulerAngles().x; break;
            case Value::RotationY: v = t.eulerAngles().y; break;
            case Value::RotationZ: v = t.eulerAngles().z; break;
            case Value::ScaleX: v = t.localScale().x; break;
            case Value::ScaleY: v = t.localScale().y; break;
            case Value::ScaleZ: v = t.localScale().z; break;
        }
        return !CompareFloat(v, targetValue, flag);
    });
}

// ---- registration -------------------------------------------------------------------------------

ENGINE_REGISTER(SelectorCondition) {
    t.Field("targetSelector", &SelectorCondition::targetSelector);
    t.Command("CullResultWithResearch", {}, [](SelectorCondition& c, engine::CommandContext&) { c.CullResultWithResearch(); });
    // Culls the current results without searching again, so that conditions can follow each other.
    t.Command("CullResult", {}, [](SelectorCondition& c, engine::CommandContext&) { c.CullResult(); });
}

ENGINE_REGISTER(SelectorComponentCondition) {
    t.Field("targetComponentName", &SelectorComponentCondition::targetComponentName);
    t.Field("expectComponent", &SelectorComponentCondition::expectComponent);
}

// Only the type is registered; this condition adds no field or command here.
ENGINE_REGISTER(SelectorEditorFlagCondition) {}

ENGINE_REGISTER(SelectorImageCondition) {
    t.Field("exceptSprites", &SelectorImageCondition::exceptSprites);
    t.Field("expectSprites", &SelectorImageCondition::expectSprites);
}

ENGINE_REGISTER(SelectorMeshFilterCondition) {
    t.Field("exceptMeshs", &SelectorMeshFilterCondition::exceptMeshs);
    t.Field("expectMeshs", &SelectorMeshFilterCondition::expectMeshs);
    t.Field("selfExceptWords", &SelectorMeshFilterCondition::selfExceptWords);
    t.Field("selfExpectWords", &SelectorMeshFilterCondition::selfExpectWords);
    t.Field("requireSingleSubMesh", &SelectorMeshFilterCondition::requireSingleSubMesh);
    t.Field("requireMultiSubMesh", &SelectorMeshFilterCondition::requireMultiSubMesh);
}

ENGINE_REGISTER(SelectorNameCondition) {
    t.Field("parentKeyWords", &SelectorNameCondition::parentKeyWords);
    t.Field("selfExceptWords", &SelectorNameCondition::selfExceptWords);
    t.Field("selfExpectWords", &SelectorNameCondition::selfExpectWords);
}

ENGINE_REGISTER(SelectorRendererCondition) {
    t.Field("exceptMaterials", &SelectorRendererCondition::exceptMaterials);
    t.Field("expectMaterials", &SelectorRendererCondition::expectMaterials);
    t.Field("exceptTextures", &SelectorRendererCondition::exceptTextures);
    t.Field("expectTextures", &SelectorRendererCondition::expectTextures);
    t.Field("exceptShaders", &SelectorRendererCondition::exceptShaders);
    t.Field("expectShaders", &SelectorRendererCondition::expectShaders);
    t.Field("requireSingleMatetrial", &SelectorRendererCondition::requireSingleMatetrial);
    t.Field("requireMultiMatetrial", &SelectorRendererCondition::requireMultiMatetrial);
    t.Field("texturePropertyName", &SelectorRendererCondition::texturePropertyName);
}

ENGINE_REGISTER(SelectorTagAndLayerCondition) {
    t.Field("exceptTags", &SelectorTagAndLayerCondition::exceptTags);
    t.Field("expectTags", &SelectorTagAndLayerCondition::expectTags);
    t.Field("exceptLayers", &SelectorTagAndLayerCondition::exceptLayers);
    t.Field("expectLayers", &SelectorTagAndLayerCondition::expectLayers);
}

ENGINE_REGISTER(SelectorTextCondition) {
    t.Field("exceptFonts", &SelectorTextCondition::exceptFonts);
    t.Field("expectFonts", &SelectorTextCondition::expectFonts);
    t.Field("exceptFontsStyle", &SelectorTextCondition::exceptFontsStyle);
    t.Field("expectFontsStyle", &SelectorTextCondition::expectFontsStyle);
}

ENGINE_REGISTER(SelectorTransformCondition) {
    using V = SelectorTransformCondition::Value;
    t.Field("targetValue", &SelectorTransformCondition::targetValue);
    t.Field("flag", &SelectorTransformCondition::flag);
    struct Named {
        const char* name;
        V value;
    };
    // One command per number, sharing one body. The value is captured by copy because n is gone
    // once its turn of the loop ends.
    for (Named n : {Named{"CullTranformLocalPositionX", V::PositionX}, Named{"CullTranformLocalPositionY", V::PositionY},
                    Named{"CullTranformLocalPositionZ", V::PositionZ}, Named{"CullTranformLocalRotationX", V::RotationX},
                    Named{"CullTranformLocalRotationY", V::RotationY}, Named{"CullTranformLocalRotationZ", V::RotationZ},
                    Named{"CullTranformLocalScaleX", V::ScaleX}, Named{"CullTranformLocalScaleY", V::ScaleY},
                    Named{"CullTranformLocalScaleZ", V::ScaleZ}})
        t.Command(n.name, {}, [v = n.value](SelectorTransformCondition& c, engine::CommandContext&) { c.CullTranform(v); });
}
