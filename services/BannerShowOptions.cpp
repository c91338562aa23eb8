/*
 * Registers the banner's place and size as fields of a record.
 */
#include "services/BannerShowOptions.h"

ENGINE_REGISTER_RECORD(BannerShowOptions) {
    t.Field("Position", &BannerShowOptions::Position);
    t.Field("Size", &BannerShowOptions::Size);
}
