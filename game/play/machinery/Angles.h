#pragma once
// The machinery's reading of an Euler angle: the engine gives 0..360, the jib and shovel limits
// are written in -180..180, so a value of 180 or more is read as that value minus 360.
namespace machinery {

inline float Normalized(float degrees) { return degrees >= 180 ? degrees - 360 : degrees; }

}  // namespace machinery
