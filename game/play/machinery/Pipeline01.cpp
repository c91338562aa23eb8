/*
 * Keeps a pipe aimed at its end and scaled to reach it. Start records the rest distance that later
 * scales are measured against, so it has to be taken before the first stretch.
 */
#include "game/play/machinery/Pipeline01.h"

ENGINE_REGISTER(Pipeline01) {
    t.Field("petroleumPipeline", &Pipeline01::petroleumPipeline);
    t.Field("petroleumPipelinePos", &Pipeline01::petroleumPipelinePos);
}

using engine::Vector3;

void Pipeline01::Start() {
    if (!petroleumPipeline) {
        engine::Log::Error("Pipeline01: no petroleumPipeline on \"" + gameObject().name + "\"", this);
        return;
    }
    d0_ = Vector3::Distance(transform().position(), petroleumPipeline->transform().position());
    if (d0_ == 0)
        engine::Log::Error("Pipeline01: \"" + gameObject().name +
                               "\" starts on its pipe end, so it has no length to stretch; its scale stays",
                           this);
}

void Pipeline01::Update() {
    if (!petroleumPipeline) return;
    engine::Transform& self = transform();
    engine::Transform& end = petroleumPipeline->transform();
    // Both aims use the end's position from before it is moved below, while the stretch uses the
    // position after.
    self.LookAt(end);
    end.LookAt(self);
    if (petroleumPipelinePos) end.SetPosition(petroleumPipelinePos->transform().position());
    // A pair that started 2 apart and is now 3 apart gets a z scale of 1.5. A rest distance of 0
    // skips the division and leaves the scale as it was.
    if (d0_ > 0) self.SetLocalScale({1, -1, Vector3::Distance(self.position(), end.position()) / d0_});
    const Vector3 e = end.localEulerAngles();
    end.SetLocalEulerAngles({e.x, e.y, 0});
}
