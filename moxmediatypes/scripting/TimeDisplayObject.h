#pragma once
// The script class "TimeDisplay": one TimeDisplay, shown to scripts as its numeric type
// code and its custom frames per second.
//
//   new moxmediatypes.TimeDisplay()   the display that follows the media (type 999)
//   display.type                      read and write; the low 32 bits of what is written
//   display.customFPS                 read and write; reads 0 unless the display is custom
//                                     (998), writing makes it custom
//   display.equals(other)             TimeDisplay equality
//
// The class itself is internal to the library; native code makes time-display objects
// with CreateTimeDisplayObject and reads them back with mox_scripting_cast<TimeDisplay>.

#include "moxcore/LanguageCheck.h"

#include "moxmediatypes/Export.h"
#include "moxmediatypes/TimeDisplay.h"

#include "moxcore/RefCounted.h"
#include "moxscripting/ScriptContext.h"
#include "moxscripting/ScriptObject.h"

namespace moxmediatypes::scripting {

// A new time-display object holding the display, in that context. A null context raises
// the core null-pointer exception; the result is null when the scripting layer gives no
// time-display object.
MOXMEDIATYPES_API moxcore::utility::IntrusivePtr<moxscripting::ScriptObject> CreateTimeDisplayObject(
    TimeDisplay const& inTimeDisplay, moxcore::utility::IntrusivePtr<moxscripting::ScriptContext> const& inContext);

} // namespace moxmediatypes::scripting
