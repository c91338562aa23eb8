#pragma once
// Which end of a list's scrollbar is its start. With OneToZero the value 1 is the start of the
// list and 0 its end, and page steps run the other way.
#include "engine/core/Reflection.h"

enum class ScrollbarValueType { ZeroToOne = 0, OneToZero = 1 };

ENGINE_ENUM(ScrollbarValueType, {"ZeroToOne", ScrollbarValueType::ZeroToOne},
            {"OneToZero", ScrollbarValueType::OneToZero})
