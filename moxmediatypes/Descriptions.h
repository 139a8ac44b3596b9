#pragma once
// Display text of the library's value types, looked up through the core localizer.

#include "moxmediatypes/AudioChannelLabel.h"
#include "moxmediatypes/Export.h"

#include "moxcore/Strings.h"

namespace moxmediatypes {

// The display name of a channel label ("Left" for FrontLeft), or with inMnemonic its menu
// form, which marks the access key with "&" ("&Left"). A value without an enumerator is
// reported and gives an empty string.
MOXMEDIATYPES_API moxcore::UTF16String AudioChannelLabelDescription(AudioChannelLabel inAudioChannelLabel,
                                                                    bool inMnemonic);

} // namespace moxmediatypes
