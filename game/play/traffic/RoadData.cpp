/*
 * Ties a road end to its intersection. A marker compares its distance to the first and last
 * visible points of its road, and Init writes the intersection on the marker's parent into the
 * nearer point, where a passing car reads it. Draw makes the same strict comparison, so the line
 * it shows leads to the end that Init would link. Both depend on the road's points having been
 * gathered, which is why some of the tool commands refresh the road first.
 */
#include "game/play/traffic/RoadData.h"

#include <sstream>
#include <stdexcept>

#include "engine/core/Transform.h"
#include "engine/spline/SplineControlPoint.h"
#include "game/play/traffic/TrafficControlPoint.h"
#include "game/play/traffic/TrafficCube.h"

using engine::Ref;
using engine::SplineControlPoint;
using engine::Vector3;

namespace {

// "x,y,z" (spaces allowed) as a vector; throws naming the argument otherwise.
Vector3 VectorArgument(const engine::CommandContext& ctx, size_t index) {
    // Works on a copy in which commas become spaces, so one stream read accepts "1,2,3", "1, 2, 3"
    // and "1 2 3" alike.
    std::string text = ctx.Text(index);
    for (char& c : text)
        if (c == ',') c = ' ';
    std::istringstream in(text);
    Vector3 v;
    std::string rest;
    // The read into rest has to fail: "1,2,3,4" leaves "4" over and is refused, just as "1,2" is
    // for lacking a third number. The message counts arguments from one, hence index + 1.
    if (!(in >> v.x >> v.y >> v.z) || (in >> rest))
        throw std::invalid_argument("argument " + std::to_string(index + 1) + " (\"" + ctx.Text(index) +
                                    "\") is not x,y,z");
    return v;
}

// The camera of a drawing command: its position, viewing direction and orthographic size (0 for
// a perspective camera).
RoadData::EditorView ViewArguments(const engine::CommandContext& ctx) {
    RoadData::EditorView view;
    view.position = VectorArgument(ctx, 0);
    // Unit length matters here, because HandleSize takes the dot product with this vector as a
    // depth in world units.
    view.forward = VectorArgument(ctx, 1).normalized();
    view.orthographicSize = ctx.Float(2);
    view.orthographic = view.orthographicSize > 0;
    return view;
}

}  // namespace

ENGINE_REGISTER(RoadData) {
    t.Field("road", &RoadData::road);
    t.Field("roadType", &RoadData::roadType);
    // Run alone from the tool, the road's point list has not been gathered yet.
    t.Command("Init", {}, [](RoadData& d, engine::CommandContext&) {
        if (d.road) d.road->Refresh();
        d.Init();
    });
    t.Command("SetInOrOut", {}, [](RoadData& d, engine::CommandContext&) { d.SetInOrOut(); });
    t.Command("OnDrawGizmos", {"cameraPosition", "cameraForward", "orthographicSize"},
              [](RoadData& d, engine::CommandContext& ctx) { d.Draw(ctx.draw, false, ViewArguments(ctx)); });
    t.Command("OnDrawGizmosSelected", {"cameraPosition", "cameraForward", "orthographicSize"},
              [](RoadData& d, engine::CommandContext& ctx) {
                  // Only the selected drawing needs the road's end points; the plain one uses
                  // nothing but the marker's own position.
                  if (d.road) d.road->Refresh();
                  d.Draw(ctx.draw, true, ViewArguments(ctx));
              });
}

void RoadData::Init() {
    if (!road) {
        engine::Log::Warning("RoadData " + gameObject().name + ": no road, its end is not linked", this);
        return;
    }
    Ref<SplineControlPoint> first = road->FirstVisibleControlPoint();
    Ref<SplineControlPoint> last = road->LastVisibleControlPoint();
    if (!first || !last) {
        engine::Log::Warning("RoadData " + gameObject().name + ": road " + road->gameObject().name +
                                 " has no visible control point, its end is not linked",
                             this);
        return;
    }
    const Vector3 at = transform().position();
    // With the last point 3 units away and the first 8, the last is taken; at equal distances the
    // first is.
    Ref<SplineControlPoint> end =
        Vector3::Distance(at, last->Position()) < Vector3::Distance(at, first->Position()) ? last : first;
    // A plain spline point has no field for the link, so the cast gives null and the end stays
    // unlinked.
    auto* point = dynamic_cast<TrafficControlPoint*>(end.get());
    if (!point) {
        engine::Log::Warning("RoadData " + gameObject().name + ": the end point " + end->gameObject().name +
                                 " of road " + road->gameObject().name + " cannot hold an intersection link",
                             this);
        return;
    }
    const engine::Transform* parent = transform().parent();
    Ref<TrafficCube> cube = parent ? parent->gameObject().GetComponent<TrafficCube>() : Ref<TrafficCube>();
    if (!cube)
        engine::Log::Warning("RoadData " + gameObject().name + ": its parent has no TrafficCube; the end of road " +
                                 road->gameObject().name + " is linked to none",
                             this);
    // Assigned even when no TrafficCube was found, so a link left from an earlier run is emptied
    // instead of pointing at an old intersection.
    point->trafficCube = cube;
}

bool RoadData::NameMeansIn(std::string_view name) {
    for (const char* in : {"in", "In", "IN", "iN"})
        if (name.find(in) != std::string_view::npos) return true;
    return false;
}

void RoadData::SetInOrOut() {
    const std::string& name = gameObject().name;
    // Tested before "out", so a name holding both, such as "in_out", becomes IN. INANDOUT is not
    // derived from names.
    if (NameMeansIn(name))
        roadType = RoadType::IN;
    else if (name.find("out") != std::string::npos)
        roadType = RoadType::OUT;
}

float RoadData::HandleSize(const EditorView& view) const {
    if (view.orthographic) return 0.01875f * view.orthographicSize;
    // Uses the depth along the viewing direction rather than the straight distance. A marker 100
    // units deep gets a radius of 0.75, the same as under an orthographic camera of size 40.
    return 0.0075f * Vector3::Dot(transform().position() - view.position, view.forward);
}

void RoadData::Draw(engine::Drawing& draw, bool selected, const EditorView& view) const {
    const Vector3 at = transform().position();
    draw.AddSphere(at, HandleSize(view), selected ? kSelectedColor : kColor);
    if (!selected || !road) return;
    Ref<SplineControlPoint> first = road->FirstVisibleControlPoint();
    Ref<SplineControlPoint> last = road->LastVisibleControlPoint();
    if (!first || !last) return;
    const Vector3 a = first->Position(), b = last->Position();
    draw.AddLine(at, Vector3::Distance(at, b) < Vector3::Distance(at, a) ? b : a, kSelectedColor);
}
