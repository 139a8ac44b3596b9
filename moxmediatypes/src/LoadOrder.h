#pragma once
// The order in which the library's load-time globals are created (and, reversed, destroyed).
// Globals of different source files are ordered with init_priority; lower numbers are
// created first, and every prioritised global is created before the unprioritised ones.

// Usage: SomeType const kName MOX_LOAD_ORDER(MOX_LOAD_MIME_TYPES) = ...;
#define MOX_LOAD_ORDER(GROUP_) __attribute__((init_priority(GROUP_)))

// The script classes' definition initiators.
#define MOX_LOAD_SCRIPT_CLASSES 1001
// The sixteen audio-bus names.
#define MOX_LOAD_AUDIO_BUS_NAMES 1002
// The set of supported channel labels.
#define MOX_LOAD_SUPPORTED_CHANNEL_LABELS 1003
// The colour-space type names.
#define MOX_LOAD_COLOR_SPACE_TYPE_NAMES 1004
// The registration with the host's start-up sequence.
#define MOX_LOAD_STARTUP_REGISTRATION 1005
// The MIME-type constants.
#define MOX_LOAD_MIME_TYPES 1006
// The start-count lock.
#define MOX_LOAD_START_COUNT_LOCK 1007
// The console-command names and usage texts.
#define MOX_LOAD_CONSOLE_COMMAND_TEXTS 1008
// The codec-family names.
#define MOX_LOAD_CODEC_FAMILY_NAMES 1009
// The two serialization caches.
#define MOX_LOAD_SERIALIZATION_CACHES 1010
