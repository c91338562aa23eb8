#pragma once
// Texts of values in the services' log lines.
#include "engine/core/Text.h"

namespace service_text {
using engine::text::Bool;
using engine::text::Float;
}  // namespace service_text
