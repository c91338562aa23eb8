/*
 * Places a camera at a given yaw, pitch and distance around the player vehicle and looks at it.
 * Start picks the level's angles from a table, publishes the component as the shared instance and
 * places the camera; later steps ease from the camera's current angles towards the vehicle's
 * angles plus the offsets. The offsets are public state that other components write through the
 * instance, so they act as goals, and rotationDamping sets how quickly they are approached.
 */
#include "game/play/cameras/SmoothFollow_C.h"

#include "game/flow/MyGameManager.h"
#include "game/play/vehicle/Car.h"
#include "game/play/level/UI_Game.h"

ENGINE_REGISTER(SmoothFollow_C) {
    t.Field("target", &SmoothFollow_C::target);
    t.Field("distance", &SmoothFollow_C::distance);
    t.Field("rotationDamping", &SmoothFollow_C::rotationDamping);
    t.Field("modify_y", &SmoothFollow_C::modify_y);
    t.Field("modify_x", &SmoothFollow_C::modify_x);
    t.Field("modify_distance", &SmoothFollow_C::modify_distance);
    t.Field("oldDistance", &SmoothFollow_C::oldDistance);
    t.Field("camera", &SmoothFollow_C::camera);
}

using namespace engine;

Ref<SmoothFollow_C> SmoothFollow_C::instance;

namespace {
// The level range is inclusive at both ends: {42, 43, -22, 63} serves levels 42 and 43.
struct LevelAngle {
    int first, last;
    float yaw, pitch;
};
// Levels not listed keep 48 and 41.
constexpr LevelAngle kLevelAngles[] = {
    {1, 1, -31, 35},         {2, 2, -19, 29},     {3, 3, -21, 43},    {6, 6, -21, 43},    {5, 5, 92, 58},
    {7, 7, 118, 28},         {8, 8, 118, 40},     {9, 9, 60, 51},     {10, 10, 41, 57},   {11, 11, 1, 74},
    {12, 12, 68, 58},        {13, 13, 29, 73},    {14, 14, -32, 53},  {15, 15, -1, 80},   {16, 16, -38, 51},
    {17, 17, 35, 52},        {18, 18, 43, 58},    {19, 19, 31, 53},   {25, 25, 48, 75},   {27, 27, 15, 59},
    {28, 28, -14, 56},       {30, 30, 36, 50},    {31, 31, -42, 57},  {34, 34, -47, 52},  {35, 35, 33, 46},
    {37, 37, -71.5f, 64.2f}, {39, 39, 17, 41},    {40, 40, 36, 52},   {41, 41, 38, 65},   {42, 43, -22, 63},
    {45, 45, 92, 39},        {46, 46, -23, 45},   {47, 47, 19, 50},   {48, 48, 1, 76},    {49, 49, -42, 73},
    {50, 50, 21, 62},        {56, 56, -23, 78},   {57, 57, 27, 51},   {97, 97, 27, 51},   {58, 58, -38, 69},
    {59, 59, -39, 59},       {100, 100, -39, 59}, {61, 61, -14, 61},  {62, 62, 59, 67},   {65, 65, 7.6f, 67},
    {68, 68, 19, 59},        {69, 69, -146, 80},  {72, 72, -51, 52},  {76, 76, -21, 52},  {77, 77, 5, 50},
    {78, 78, 23, 43},        {79, 79, 66, 80},    {80, 80, 27, 59},   {81, 81, 24, 56},   {82, 82, -60, 69},
    {83, 83, -30, 53},       {84, 84, -39, 60},   {85, 86, -30, 58},  {87, 87, 48, 72},   {89, 89, 38, 80},
    {90, 90, -10, 80},       {94, 95, 20, 56},    {102, 102, 30, 75}, {103, 105, 12, 67},
};

// The vehicle the in-level screen drives; without a screen (camera scenes, tests) the one it
// would find: the Car of the object tagged "Car".
Ref<SceneObject> LevelCar() {
    if (UI_Game* screen = UI_Game::instance.get(); screen && screen->carTarget)
        return Ref<SceneObject>(&screen->carTarget->gameObject());
    // Tagged objects without a Car component are passed over. An empty result leaves the camera
    // where it is, since Start and LateUpdate both check the target before placing.
    for (auto& o : SceneObject::FindGameObjectsWithTag("Car"))
        if (o->GetComponent<Car>()) return o;
    return {};
}
}  // namespace

void SmoothFollow_C::LevelAngles(int level, float& yaw, float& pitch) {
    // The defaults are written first, so they stand when no entry matches, as for level 4. The
    // table is not in level order, hence the plain scan to the first match.
    yaw = 48;
    pitch = 41;
    for (const LevelAngle& a : kLevelAngles)
        if (level >= a.first && level <= a.last) {
            yaw = a.yaw;
            pitch = a.pitch;
            return;
        }
}

void SmoothFollow_C::Start() {
    camera = GetComponent<Camera>();
    if (camera) {
        camera->farClipPlane = 100;
        camera->fieldOfView = 50;
    }
    instance = Ref<SmoothFollow_C>(this);
    target = LevelCar();
    // Scene values for distance, modify_y and modify_x are overwritten here; modify_distance is
    // kept and added to the base of 30 below.
    oldDistance = distance = 30;
    modify_y = 48;
    modify_x = 41;
    if (auto gm = MyGameManager::GetInstance()) LevelAngles(gm->curLevel, modify_y, modify_x);
    distance = oldDistance + modify_distance;
    if (target) {
        Vector3 e = target->transform().eulerAngles();
        // Placed at once because the zero damping set below makes LateUpdate hold the current
        // angles rather than approach new ones. A vehicle at yaw 90 on level 1 gives 90 - 31 = 59.
        Place(e.x + modify_x, e.y + modify_y);
    }
    rotationDamping = 0;
}

void SmoothFollow_C::LateUpdate() {
    if (!target) return;
    // At 0 the angles and distance stay as they are and the camera only travels with the vehicle.
    float f = rotationDamping * Time::deltaTime();
    Vector3 mine = transform().eulerAngles();
    Vector3 theirs = target->transform().eulerAngles();
    float yaw = Mathf::LerpAngle(mine.y, theirs.y + modify_y, f);
    float pitch = Mathf::LerpAngle(mine.x, theirs.x + modify_x, f);
    distance = Mathf::Lerp(distance, oldDistance + modify_distance, f);
    Place(pitch, yaw);
}

// Needs a non-null target. The camera backs off along its view direction by distance and then
// looks along that same direction, so LateUpdate can read the last pitch and yaw back from the
// transform.
void SmoothFollow_C::Place(float pitch, float yaw) {
    Transform& t = target->transform();
    transform().SetPosition(t.position() - Quaternion::Euler(pitch, yaw, 0) * Vector3::forward() * distance);
    transform().LookAt(t);
}
