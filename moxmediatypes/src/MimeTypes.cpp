// The MIME-type constants, defined from the one list that MimeTypes.h declares them from.
// They are dynamically initialised globals, created at load in the order of the list (in
// their place in the library's load order) and destroyed at unload in the reverse order.

#include "moxmediatypes/MimeTypes.h"

#include "LoadOrder.h"

namespace moxmediatypes {

// (Exported through the declarations in MimeTypes.h.)
#define MOX_MIME_TYPE(inName, inValue)                                                      \
    moxcore::ImmutableString const kMimeType_##inName MOX_LOAD_ORDER(MOX_LOAD_MIME_TYPES) = \
        moxcore::ImmutableString::_PrivateCreateStatic(inValue);
#include "moxmediatypes/MimeTypeList.inl"
#undef MOX_MIME_TYPE

} // namespace moxmediatypes
