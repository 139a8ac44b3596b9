# Runs the console host HOST on the example script SCRIPT and compares what it prints with
# the file EXPECTED. The host must exit with 0 and write nothing to standard error (no
# script error, no failed precondition reported).
execute_process(COMMAND ${HOST} --script ${SCRIPT} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT errors STREQUAL "")
  message(FATAL_ERROR "moxhost --script ${SCRIPT} exited with ${status}:\n${errors}")
endif()
file(READ ${EXPECTED} expected)
if(NOT output STREQUAL expected)
  message(FATAL_ERROR "${SCRIPT}: output differs from ${EXPECTED}\n--- got\n${output}--- expected\n${expected}")
endif()
