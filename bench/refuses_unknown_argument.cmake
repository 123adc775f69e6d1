# Passes when a benchmark program refuses an argument it does not know: it ends at once with a
# status of its own (not 0, and not a crash) and names the argument on its error output.
#   cmake -DPROGRAM=<program> -DARGUMENT=<argument> -P refuses_unknown_argument.cmake
execute_process(COMMAND ${PROGRAM} ${ARGUMENT}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 30)
message("status ${status}; error output:\n${errors}")
# A crash gives the signal's name, a timeout a message: neither is a whole number.
if(NOT status MATCHES "^[0-9]+$" OR status EQUAL 0 OR status GREATER 125)
    message(FATAL_ERROR "expected a refusal with a status from 1 to 125, got: ${status}")
endif()
string(FIND "${errors}" "${ARGUMENT}" named)
if(named EQUAL -1)
    message(FATAL_ERROR "the error output does not name the argument ${ARGUMENT}")
endif()
