# Runs the console host on the example lines and compares its output; an unknown command
# must make the host exit non-zero, and bad options, unreadable scripts and failed scripts
# and preludes are reported. With SCRIPT, it runs only that script and compares its output
# (the example script of the README's run command).

# A run of the host (inWhat names it) must have exited with 0, written nothing to standard
# error (no failed precondition reported, no script error) and printed the text of the file
# inExpected.
function(check_host_run inWhat inStatus inOutput inErrors inExpected)
  if(NOT inStatus EQUAL 0 OR NOT "${inErrors}" STREQUAL "")
    message(FATAL_ERROR "moxhost ${inWhat} exited with ${inStatus}:\n${inErrors}")
  endif()
  file(READ ${inExpected} expected)
  if(NOT "${inOutput}" STREQUAL "${expected}")
    message(FATAL_ERROR "moxhost ${inWhat}: output differs from ${inExpected}\n--- got\n${inOutput}--- expected\n${expected}")
  endif()
endfunction()

# A run of the host with the arguments after inFirstLine must exit with inStatus, print
# inOutput, and begin its standard error with inFirstLine; for bad options (2) the usage
# follows on the next line.
function(check_host_fails inStatus inOutput inFirstLine)
  execute_process(COMMAND ${HOST} ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  list(JOIN ARGN " " arguments)
  string(FIND "${errors}" "${inFirstLine}" at)
  if(NOT status EQUAL inStatus OR NOT output STREQUAL inOutput OR NOT at EQUAL 0
     OR (inStatus EQUAL 2 AND NOT errors MATCHES "^[^\n]*\nusage: moxhost "))
    message(FATAL_ERROR "moxhost ${arguments} exited with ${status}:\n${output}${errors}"
                        "--- expected exit ${inStatus}, and standard error to begin with\n${inFirstLine}")
  endif()
endfunction()

if(DEFINED SCRIPT)
  execute_process(COMMAND ${HOST} --script ${SCRIPT} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  check_host_run("--script ${SCRIPT}" "${status}" "${output}" "${errors}" ${EXPECTED})
  return()
endif()

execute_process(COMMAND ${HOST}
                  -e "moxmediatypes.TimeToTimecode 1800 29.97 29.97 -d"
                  -e "moxmediatypes.TimeToTimecode -s 1.5 25 25"
                  -e "moxmediatypes.TimecodeToTime 00:01:00;02 29.97 29.97 -d"
                  -e "moxmediatypes.TimecodeToTime 00:00:01:00 25 25"
                  -e "moxmediatypes.TimecodeToTime garbage 25 25"
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
check_host_run("on the example lines" "${status}" "${output}" "${errors}" ${EXPECTED})
execute_process(COMMAND ${HOST} --list RESULT_VARIABLE status OUTPUT_VARIABLE listing)
if(NOT status EQUAL 0 OR NOT listing MATCHES "moxmediatypes.TimeToTimecode\n" OR NOT listing MATCHES "moxmediatypes.TimecodeToTime\n")
  message(FATAL_ERROR "moxhost --list did not list both commands:\n${listing}")
endif()
# Each command's usage and its description stand on lines of their own.
foreach(listed
    "moxmediatypes.TimeToTimecode\n    usage: moxmediatypes.TimeToTimecode [-s] <time> <source_fps> <display_fps> [-d]\n    This command will convert a time in frames"
    "moxmediatypes.TimecodeToTime\n    usage: moxmediatypes.TimecodeToTime <timecode> <source_fps> <display_fps> [-d]\n    This command will convert a timecode string")
  string(FIND "${listing}" "${listed}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "moxhost --list does not separate the usage from the description:\n${listing}")
  endif()
endforeach()
execute_process(COMMAND ${HOST} --help RESULT_VARIABLE status OUTPUT_VARIABLE help)
if(NOT status EQUAL 0 OR NOT help MATCHES "standard input" OR NOT help MATCHES "\"help\"")
  message(FATAL_ERROR "moxhost --help does not mention standard input and help:\n${help}")
endif()
# Bad options: what is wrong first, then the usage, exit 2.
check_host_fails(2 "" "moxhost: unknown option '--no-such-option'\n" --no-such-option)
check_host_fails(2 "" "moxhost: unknown option '-x'\n" -e "moxmediatypes.TimeToTimecode 1 25 25" -x)
check_host_fails(2 "" "moxhost: unexpected argument 'x.js' (a script is given with --script" x.js)
foreach(option -e --script --prelude)
  check_host_fails(2 "" "moxhost: option '${option}' needs an argument\n" --list ${option})
endforeach()
if(NOT listing MATCHES "moxmediatypes.FrameRate\n    FrameRate class\n")
  message(FATAL_ERROR "moxhost --list did not list the script classes:\n${listing}")
endif()
# A script that ends with an uncaught error: its message, file and line on stderr, exit 1.
execute_process(COMMAND ${HOST} --script ${FAILING_SCRIPT} RESULT_VARIABLE status OUTPUT_VARIABLE output
                ERROR_VARIABLE errors)
if(NOT status EQUAL 1 OR NOT output STREQUAL "before the error\n"
   OR NOT errors MATCHES "failing-script.js:4: ParameterError: FrameRate.ticksPerFrame: the value assigned: not an integer")
  message(FATAL_ERROR "moxhost --script did not report the failing script (exit ${status}):\n${output}${errors}")
endif()
execute_process(COMMAND ${HOST} -e "moxmediatypes.NoSuchCommand 1" RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
if(status EQUAL 0)
  message(FATAL_ERROR "moxhost accepted an unknown command")
endif()
# A path that opens but does not read (a folder) is refused like a missing file.
foreach(unreadable ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_CURRENT_LIST_DIR}/no-such-script.js)
  check_host_fails(1 "" "moxhost: ${unreadable}: IOError: cannot read the script file ${unreadable}\n"
                   --script ${unreadable})
endforeach()
# The prelude runs in the script's context first; an error names the script file and its
# own line, whether the script raised it or a helper of the prelude did.
check_host_fails(1 "before the check\n" "moxhost: ${FAILING_CHECK}:3: Error: check failed: one and one make three\n"
                 --prelude ${PRELUDE} --script ${FAILING_CHECK})
check_host_fails(1 "before the error\n" "moxhost: ${FAILING_SCRIPT}:4: ParameterError: "
                 --prelude ${PRELUDE} --script ${FAILING_SCRIPT})
# A prelude that fails is reported, and its script does not run.
check_host_fails(1 "before the error\n" "moxhost: ${FAILING_SCRIPT}:4: ParameterError: "
                 --prelude ${FAILING_SCRIPT} --script ${FAILING_CHECK})
check_host_fails(1 "" "moxhost: ${CMAKE_CURRENT_LIST_DIR}/no-such-prelude.js: IOError: "
                 --prelude ${CMAKE_CURRENT_LIST_DIR}/no-such-prelude.js --script ${FAILING_CHECK})
