/*
 * Keeps a camera behind a target and eases it there step by step. Presets live in a list; choosing
 * one by name, or the saved one, copies its values into the live fields, which the follow step
 * reads on its next run, so a switch moves nothing itself. The follow step first eases the anchor
 * child to its local offset, then sets the camera behind the target by damped yaw and height and
 * turns it to face the target.
 */
#include "game/play/cameras/SmoothFollow.h"

ENGINE_REGISTER_RECORD(SmoothFollowData) {
    t.Field("name", &SmoothFollowData::name);
    t.Field("distance", &SmoothFollowData::distance);
    t.Field("height", &SmoothFollowData::height);
    t.Field("rotationDamping", &SmoothFollowData::rotationDamping);
    t.Field("heightDamping", &SmoothFollowData::heightDamping);
    t.Field("distanceScale", &SmoothFollowData::distanceScale);
    t.Field("angleOffset", &SmoothFollowData::angleOffset);
    t.Field("positionOffset", &SmoothFollowData::positionOffset);
    t.Field("rotationOffset", &SmoothFollowData::rotationOffset);
    t.Field("isDetectWall", &SmoothFollowData::isDetectWall);
}

ENGINE_REGISTER(SmoothFollow) {
    t.Field("cameraName", &SmoothFollow::cameraName);
    t.Field("target", &SmoothFollow::target);
    t.Field("distance", &SmoothFollow::distance);
    t.Field("height", &SmoothFollow::height);
    t.Field("rotationDamping", &SmoothFollow::rotationDamping);
    t.Field("heightDamping", &SmoothFollow::heightDamping);
    t.Field("distanceScale", &SmoothFollow::distanceScale);
    t.Field("angleOffset", &SmoothFollow::angleOffset);
    t.Field("positionOffset", &SmoothFollow::positionOffset);
    t.Field("rotationOffset", &SmoothFollow::rotationOffset);
    t.Field("isDetectWall", &SmoothFollow::isDetectWall);
    t.Field("cameraList", &SmoothFollow::cameraList);
    t.Field("AnchorPoint", &SmoothFollow::AnchorPoint);
    t.Field("sfdsave", &SmoothFollow::sfdsave);
    t.Method("ChangeCameraByName", &SmoothFollow::ChangeCameraByName);
    t.Method("FadeChange", &SmoothFollow::FadeChange);
}

using namespace engine;

namespace {
const char* kNoSuchCamera = "没有这个名字的摄像头.";
}

// With duplicate names the first entry wins, and null means no such name. The pointer refers into
// cameraList, so it must not be kept across a change to that list.
const SmoothFollowData* SmoothFollow::ReturnCamera(const std::string& getCameraName) const {
    for (const SmoothFollowData& d : cameraList)
        if (d.name == getCameraName) return &d;
    return nullptr;
}

void SmoothFollow::Apply(const SmoothFollowData& d) {
    cameraName = d.name;
    distance = d.distance;
    height = d.height;
    heightDamping = d.heightDamping;
    rotationDamping = d.rotationDamping;
    distanceScale = d.distanceScale;
    angleOffset = d.angleOffset;
    positionOffset = d.positionOffset;
    rotationOffset = d.rotationOffset;
    isDetectWall = d.isDetectWall;
}

void SmoothFollow::ChangeCameraByName(const std::string& getCameraName) {
    const SmoothFollowData* d = ReturnCamera(getCameraName);
    if (!d) {
        Log::Info(kNoSuchCamera, this);
        return;
    }
    Apply(SmoothFollowData(*d));
}

void SmoothFollow::FreashCameraData(const std::string& getCameraName, const SmoothFollowData& newData) {
    // Copied first because newData may itself be an entry of cameraList that the loop overwrites.
    // The whole entry is replaced, name included, so data under another name renames the preset;
    // an unknown name adds nothing.
    SmoothFollowData copy = newData;
    for (SmoothFollowData& d : cameraList)
        if (d.name == getCameraName) d = copy;
}

void SmoothFollow::FadeChange() {
    if (!sfdsave) {
        Log::Info(kNoSuchCamera, this);
        return;
    }
    Apply(SmoothFollowData(*sfdsave));
}

void SmoothFollow::Start() { target = SceneObject::FindWithTag("Car"); }

void SmoothFollow::LateUpdate() { UpdateCamera(false); }

void SmoothFollow::UpdateCamera(bool ignoreTimedeltaTime) {
    if (!target) return;
    const float dt = Time::deltaTime();
    if (AnchorPoint) {
        Transform& a = AnchorPoint->transform();
        if (ignoreTimedeltaTime) {
            a.SetLocalPosition(positionOffset);
            a.SetLocalRotation(Quaternion::Euler(rotationOffset));
        } else {
            a.SetLocalPosition(Vector3::Lerp(a.localPosition(), positionOffset, 10 * dt));
            a.SetLocalRotation(Quaternion::Lerp(a.localRotation(), Quaternion::Euler(rotationOffset), 10 * dt));
        }
    } else if (Transform* child = transform().Find("AnchorPoint"); child && child->parent() == &transform()) {
        // Only a direct child is accepted. It is stored now and moved from the next step on, since
        // this step has already passed the branch that moves it.
        AnchorPoint = Ref<SceneObject>(&child->gameObject());
    }

    Transform& t = target->transform();
    Transform& self = transform();
    float wantedYaw = t.eulerAngles().y + angleOffset;
    float wantedHeight = t.position().y + height * distanceScale;
    float yaw = wantedYaw, y = wantedHeight;
    if (!ignoreTimedeltaTime) {
        // A damping of 3 at a frame time of 0.02 gives a factor of 0.06, so a gap of 50 degrees
        // closes by 3. A damping of 0 keeps the camera's current yaw, and likewise its height.
        yaw = Mathf::LerpAngle(self.eulerAngles().y, wantedYaw, rotationDamping * dt);
        y = Mathf::Lerp(self.position().y, wantedHeight, heightDamping * dt);
    }
    // Yaw alone turns the step back, so distance is measured horizontally: 10 with a scale of 1.5
    // is 15 units, whatever the height.
    Vector3 p = t.position() - Quaternion::Euler(0, yaw, 0) * Vector3::forward() * (distance * distanceScale);
    p.y = y;
    self.SetPosition(p);
    self.LookAt(t);
}
