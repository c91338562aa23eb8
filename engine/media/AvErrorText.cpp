/*
 * A namespace-scope initialiser silences the libraries' logging; the function formats each code
 * into a zeroed local buffer.
 */
#include "engine/media/AvErrorText.h"

extern "C" {
#include <libavutil/error.h>
#include <libavutil/log.h>
}

namespace engine {

namespace {
const bool kQuiet = (av_log_set_level(AV_LOG_QUIET), true);
}  // namespace

std::string AvErrorText(int code) {
    (void)kQuiet;
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, buf, sizeof buf);
    return buf;
}

}  // namespace engine
