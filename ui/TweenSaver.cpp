/*
 * Registers the tween reference, with UITween's full definition included here.
 */
#include "ui/TweenSaver.h"

#include "ui/UITween.h"

ENGINE_REGISTER(TweenSaver) { t.Field("tween", &TweenSaver::tween); }
