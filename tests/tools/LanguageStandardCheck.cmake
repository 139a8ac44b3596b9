# The public headers need C++17, and an older standard must say so at once.
#
#   cmake -DSOURCE_DIR=<repository> -DWORK_DIR=<folder> -DCOMPILERS=<c++|...> -DINCLUDES=<dir|...>
#         -P LanguageStandardCheck.cmake
#
# 1. Every public header of the three layers includes "moxcore/LanguageCheck.h" before
#    any other header, so that the check comes first whichever header a program includes.
# 2. With each compiler, a one-line program including <moxmediatypes/moxmediatypes.h> fails
#    with -std=c++14, its first error names C++17, and the compile stops there (every error
#    line names C++17); with -std=c++17 the same program compiles, so the failure comes
#    from the standard and not from the include folders.

set(kCheck "#include \"moxcore/LanguageCheck.h\"")
set(failures "")

# ---- 1. The check is every public header's first include --------------------------------
file(GLOB headers
     ${SOURCE_DIR}/moxmediatypes/*.h
     ${SOURCE_DIR}/moxmediatypes/scripting/*.h
     ${SOURCE_DIR}/platform/moxcore/include/moxcore/*.h)
file(GLOB_RECURSE scripting_headers ${SOURCE_DIR}/platform/moxscripting/include/moxscripting/*.h)
list(APPEND headers ${scripting_headers})
list(LENGTH headers count)
if(count LESS 70)
  string(APPEND failures "found only ${count} public headers under ${SOURCE_DIR}\n")
endif()
foreach(header ${headers})
  if(header MATCHES "/moxcore/LanguageCheck\\.h$")
    continue()
  endif()
  file(STRINGS ${header} includes REGEX "^[ \t]*#[ \t]*include")
  list(LENGTH includes included)
  set(first "")
  if(included GREATER 0)
    list(GET includes 0 first)
    string(STRIP "${first}" first)
  endif()
  if(NOT first STREQUAL kCheck)
    file(RELATIVE_PATH name ${SOURCE_DIR} ${header})
    string(APPEND failures "${name}: the first include must be ${kCheck} (it is '${first}')\n")
  endif()
endforeach()

# ---- 2. An older standard stops at one error naming C++17 --------------------------------
string(REPLACE "|" ";" COMPILERS "${COMPILERS}")
string(REPLACE "|" ";" INCLUDES "${INCLUDES}")
set(flags "")
foreach(dir ${INCLUDES})
  list(APPEND flags "-I${dir}")
endforeach()
file(MAKE_DIRECTORY ${WORK_DIR})
set(program ${WORK_DIR}/LanguageStandardCheck.cpp)
file(WRITE ${program} "#include <moxmediatypes/moxmediatypes.h>\n")

foreach(compiler ${COMPILERS})
  execute_process(COMMAND ${compiler} -std=c++14 -fsyntax-only ${flags} ${program}
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  string(APPEND errors "${output}")
  # The first line that says "error", and the error lines as both compilers write them
  # ("...: error: ...", "...: fatal error: ..."; not clang's count "2 errors generated.").
  string(REGEX MATCH "[^\n]*error[^\n]*" first "${errors}")
  string(REGEX MATCHALL "[^\n]*error:[^\n]*" error_lines "${errors}")
  if(status EQUAL 0)
    string(APPEND failures "${compiler} -std=c++14: the compile succeeded\n")
  elseif(first STREQUAL "")
    string(APPEND failures "${compiler} -std=c++14: no error line in\n${errors}\n")
  else()
    if(NOT first MATCHES "LanguageCheck\\.h:[0-9]+:[0-9]+: error:" OR NOT first MATCHES "C\\+\\+17")
      string(APPEND failures "${compiler} -std=c++14: the first error is not the check's error naming C++17:\n${errors}\n")
    else()
      foreach(line ${error_lines})
        if(NOT line MATCHES "C\\+\\+17")
          string(APPEND failures "${compiler} -std=c++14: the compile went on past the first error:\n${errors}\n")
          break()
        endif()
      endforeach()
    endif()
  endif()
  execute_process(COMMAND ${compiler} -std=c++17 -fsyntax-only ${flags} ${program}
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    string(APPEND failures "${compiler} -std=c++17: the program does not compile:\n${output}${errors}\n")
  endif()
  message(STATUS "${compiler}: checked -std=c++14 and -std=c++17")
endforeach()

if(NOT failures STREQUAL "")
  message(FATAL_ERROR "${failures}")
endif()
