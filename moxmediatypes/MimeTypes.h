#pragma once
// MIME types (Internet media types) of text, archive, image, video and audio content, as
// shared constant strings: kMimeType_<Category>_<Content>, for example kMimeType_Audio_FLAC
// ("audio/flac"). Where several texts stand for the same kind of content, the constants
// share a name and are told apart by trailing underscores (kMimeType_Audio_MP3 is
// "audio/mp3", kMimeType_Audio_MP3_ "audio/x-mp3", ...). No two constants hold the same text.
//
// The constants are created while the library loads and never change; read them only once
// loading has finished (not from the static initialisers of other libraries).

#include "moxcore/LanguageCheck.h"

#include "moxmediatypes/Export.h"

#include "moxcore/Strings.h"

namespace moxmediatypes {

#define MOX_MIME_TYPE(inName, inValue) MOXMEDIATYPES_API extern moxcore::ImmutableString const kMimeType_##inName;
#include "moxmediatypes/MimeTypeList.inl"
#undef MOX_MIME_TYPE

} // namespace moxmediatypes
