#pragma once
// How well a vehicle sits in a slot: the alignment test shared by the parking and work slots,
// and the heading error with its star band and the fill target of the slot's bar.
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/ui/Image.h"

class StopCube;

namespace parking {

inline constexpr float kCubeHoldSeconds = 0.1f;  // both boxes must have held the car longer
inline constexpr float kMaxSideways = 0.8f;      // units from the slot centre, inclusive
inline constexpr float kHintRadius = 10.0f;      // the hint panel shows within this distance
inline constexpr float kWinHeadingDegrees = 20.0f;

struct HeadingScore {
    float error = 0;           // e: |slot yaw - car yaw|, 0..360
    float angle = 0;           // a: the angle between the headings, 0..180
    int stars = 0;             // 0 when the heading is 20 degrees off or more
    float band = 0;            // 0.3, 0.2, 0.1 or 0
    float offset = 0;          // 0.7 up to 20 degrees, then falling to -0.3 at 180
    float fillTarget = 0;      // band + offset
    bool headingWins = false;  // e < 20 or e > 340
};

// From the raw error e (two yaws subtracted, each 0..360).
HeadingScore ScoreHeadingError(float e);
// From the two yaws in degrees.
HeadingScore ScoreHeadings(float slotYaw, float carYaw);

// Both boxes held a "CarBox" collider longer than 0.1 s and the slot centre lies within 0.8
// units sideways of the car.
bool IsAligned(float cube1Time, float cube2Time, float sideways);
// The slot's sideways offset seen from the car (local x of the slot centre in the car's frame).
float SidewaysOffset(const engine::Transform& car, const engine::Transform& slot);

// The pieces both slot kinds share.
// First frame: box renderers off unless shown, boxes at local z = +1.5 (cube1) and -1.5 (cube2).
void SetUpCubes(const engine::Ref<StopCube>& cube1, const engine::Ref<StopCube>& cube2, bool isShowCube,
                const engine::Object* context);
// The alignment test for the vehicle against the slot.
bool SlotAligned(const engine::Ref<StopCube>& cube1, const engine::Ref<StopCube>& cube2, const engine::Transform& car,
                 const engine::Transform& slot);
// The heading of cube2's scored body against the slot; false when no body has entered it.
bool ScoreSlot(const engine::Ref<StopCube>& cube2, const engine::Transform& slot, HeadingScore& out);
// Hint panel: shown within kHintRadius of the slot unless the level is won, hidden otherwise.
void ShowHint(const engine::Ref<engine::Image>& bg, const engine::Ref<engine::Image>& img,
              const engine::Transform& slot, const engine::Transform& car, bool isWin);
void SetShown(const engine::Ref<engine::Image>& image, bool shown);
// The steps every objective's win starts with: nothing once the level is won or lost (false);
// otherwise the given in-level images hidden, the level marked won, the slider and the countdown
// stopped.
bool BeginWin(std::initializer_list<const engine::Ref<engine::Image>*> hidden, const engine::Object* context);
// The win panel from its template with the win sound, the music stopped; a missing template is
// logged as `who`'s.
void OpenWinPanel(const engine::Ref<engine::SceneObject>& winObj, const std::string& who,
                  const engine::Object* context);
// The bar's fill moves towards a value at a rate per second of scaled time, kept in 0..1.
void MoveFill(const engine::Ref<engine::Image>& bar, float target, float ratePerSecond);
// Shrinks the first two markings to zero scale.
void ShrinkMarkings(const std::vector<engine::Ref<engine::SceneObject>>& objs, const engine::Object* context);

}  // namespace parking
