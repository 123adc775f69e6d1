# Runs two builds of model_dump and fails unless they print the same, non-empty output; on a
# difference both outputs are kept, named after the programs.
# Usage: cmake -DFIRST=<program> -DSECOND=<program> -P compare_dumps.cmake
foreach(program FIRST SECOND)
    execute_process(COMMAND ${${program}} RESULT_VARIABLE status OUTPUT_VARIABLE output_${program})
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${${program}} ended with ${status}")
    endif()
endforeach()
string(LENGTH "${output_FIRST}" length)
if(length EQUAL 0)
    message(FATAL_ERROR "${FIRST} printed nothing")
endif()
if(NOT output_FIRST STREQUAL output_SECOND)
    get_filename_component(first_name ${FIRST} NAME)
    get_filename_component(second_name ${SECOND} NAME)
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${first_name}.txt "${output_FIRST}")
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${second_name}.txt "${output_SECOND}")
    message(FATAL_ERROR "${FIRST} and ${SECOND} print different results; see "
                        "${CMAKE_CURRENT_BINARY_DIR}/${first_name}.txt and ${second_name}.txt")
endif()
message(STATUS "identical results (${length} characters)")
