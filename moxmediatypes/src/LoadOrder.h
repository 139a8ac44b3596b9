#pragma once
// The order in which the library's load-time globals are created (and, reversed, destroyed).
// Globals of different source files are ordered with init_priority; lower numbers are
// created first, and every prioritised global is created before the unprioritised ones.

// Usage: SomeType const kName MOX_LOAD_ORDER(MOX_LOAD_MIME_TYPES) = ...;
#define MOX_LOAD_ORDER(GROUP_) __attribute__((init_priority(GROUP_)))

// The script classes' registrars, one group each, in this order; the two constant tables
// of the channel-layout class come between the first registrar and that class's own. Every
// group comes right after the one above it, so that a new one goes in with its own line
// and the next line's reference to it.
#define MOX_LOAD_SCRIPT_AUDIO_BUS_DESCRIPTION 1001
#define MOX_LOAD_SCRIPT_CHANNEL_LABEL_CONSTANTS (MOX_LOAD_SCRIPT_AUDIO_BUS_DESCRIPTION + 1)
#define MOX_LOAD_SCRIPT_COMMON_CHANNEL_LAYOUTS (MOX_LOAD_SCRIPT_CHANNEL_LABEL_CONSTANTS + 1)
#define MOX_LOAD_SCRIPT_AUDIO_CHANNEL_LAYOUT (MOX_LOAD_SCRIPT_COMMON_CHANNEL_LAYOUTS + 1)
#define MOX_LOAD_SCRIPT_AUDIO_CHANNEL_MAP (MOX_LOAD_SCRIPT_AUDIO_CHANNEL_LAYOUT + 1)
#define MOX_LOAD_SCRIPT_AUDIO_FORMAT (MOX_LOAD_SCRIPT_AUDIO_CHANNEL_MAP + 1)
#define MOX_LOAD_SCRIPT_COLOR (MOX_LOAD_SCRIPT_AUDIO_FORMAT + 1)
#define MOX_LOAD_SCRIPT_FRAME_RATE (MOX_LOAD_SCRIPT_COLOR + 1)
#define MOX_LOAD_SCRIPT_PIXEL_ASPECT_RATIO (MOX_LOAD_SCRIPT_FRAME_RATE + 1)
#define MOX_LOAD_SCRIPT_PIXEL_FORMAT (MOX_LOAD_SCRIPT_PIXEL_ASPECT_RATIO + 1)
#define MOX_LOAD_SCRIPT_RATIO_TIME (MOX_LOAD_SCRIPT_PIXEL_FORMAT + 1)
#define MOX_LOAD_SCRIPT_RENDER_QUALITY (MOX_LOAD_SCRIPT_RATIO_TIME + 1)
#define MOX_LOAD_SCRIPT_TICK_TIME (MOX_LOAD_SCRIPT_RENDER_QUALITY + 1)
#define MOX_LOAD_SCRIPT_TIME_DISPLAY (MOX_LOAD_SCRIPT_TICK_TIME + 1)
#define MOX_LOAD_SCRIPT_TIME_RANGE (MOX_LOAD_SCRIPT_TIME_DISPLAY + 1)
// The sixteen audio-bus names.
#define MOX_LOAD_AUDIO_BUS_NAMES (MOX_LOAD_SCRIPT_TIME_RANGE + 1)
// The set of supported channel labels.
#define MOX_LOAD_SUPPORTED_CHANNEL_LABELS (MOX_LOAD_AUDIO_BUS_NAMES + 1)
// The colour-space type names.
#define MOX_LOAD_COLOR_SPACE_TYPE_NAMES (MOX_LOAD_SUPPORTED_CHANNEL_LABELS + 1)
// The registration with the host's start-up sequence.
#define MOX_LOAD_STARTUP_REGISTRATION (MOX_LOAD_COLOR_SPACE_TYPE_NAMES + 1)
// The MIME-type constants.
#define MOX_LOAD_MIME_TYPES (MOX_LOAD_STARTUP_REGISTRATION + 1)
// The start-count lock.
#define MOX_LOAD_START_COUNT_LOCK (MOX_LOAD_MIME_TYPES + 1)
// The console-command names and usage texts.
#define MOX_LOAD_CONSOLE_COMMAND_TEXTS (MOX_LOAD_START_COUNT_LOCK + 1)
// The codec-family names.
#define MOX_LOAD_CODEC_FAMILY_NAMES (MOX_LOAD_CONSOLE_COMMAND_TEXTS + 1)
// The two serialization caches.
#define MOX_LOAD_SERIALIZATION_CACHES (MOX_LOAD_CODEC_FAMILY_NAMES + 1)
