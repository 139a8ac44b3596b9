# mox_add_shared_library(<name>
#     SOURCES <file>...
#     [INCLUDE_DIR <dir>]                  headers seen as <dir>/... while building
#     [HEADERS <file>... HEADER_DESTINATION <subdirectory of the installed include folder>])
#
# Every shared library of the project is made through this call: it gets the package's
# version and SONAME (lib<name>.so.<major>), requires C++17 of itself and of whatever
# links it, joins the project's one export set (installed as the moxmediatypes package,
# target moxmediatypes::<name>), and installs its headers. Link dependencies and
# definitions are added by the caller with the usual target_* commands.
#
# The libraries must be shared: the core layer keeps process-wide singletons that must
# exist once per process, so a static build is refused.

set(MOX_EXPORT_SET MoxProjectTargets)

function(mox_add_shared_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "INCLUDE_DIR;HEADER_DESTINATION" "SOURCES;HEADERS")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "mox_add_shared_library(${name}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(DEFINED BUILD_SHARED_LIBS AND NOT BUILD_SHARED_LIBS)
    message(FATAL_ERROR "BUILD_SHARED_LIBS=${BUILD_SHARED_LIBS}: the moxmediatypes libraries can only be built "
                        "as shared libraries, because the core layer's process-wide state must exist once per "
                        "process. Configure again without -DBUILD_SHARED_LIBS=OFF.")
  endif()
  if(arg_HEADERS AND NOT arg_HEADER_DESTINATION)
    message(FATAL_ERROR "mox_add_shared_library(${name}): HEADERS needs a HEADER_DESTINATION")
  endif()

  add_library(${name} SHARED ${arg_SOURCES})
  add_library(moxmediatypes::${name} ALIAS ${name})
  # The version of the whole package, whatever project() a library's folder declares.
  set_target_properties(${name} PROPERTIES VERSION ${CMAKE_PROJECT_VERSION} SOVERSION ${CMAKE_PROJECT_VERSION_MAJOR})
  target_compile_features(${name} PUBLIC cxx_std_17)
  if(arg_INCLUDE_DIR)
    target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${arg_INCLUDE_DIR}>
                                              $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  endif()

  install(TARGETS ${name} EXPORT ${MOX_EXPORT_SET}
          LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
          RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  if(arg_HEADERS)
    install(FILES ${arg_HEADERS} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/${arg_HEADER_DESTINATION})
  endif()
endfunction()
