# A German locale (de_DE.UTF-8, decimal comma) for the tests that run under one. Build machines
# rarely have it installed; it is compiled into the build folder when the locale sources are
# there (Debian's `locales` package). Use it with LOCPATH set to the folder.
#   braess_german_locale(<variable>)  sets <variable> to the folder, or to "" when there is none
#   braess_discover_tests_in_german_locale(<target>)
#                                     registers the target's GoogleTest tests, with LOCPATH set to
#                                     the folder where there is one (without, the tests that need
#                                     the locale skip)
function(braess_german_locale variable)
    set(folder ${CMAKE_BINARY_DIR}/locales)
    find_program(BRAESS_LOCALEDEF localedef)
    if(BRAESS_LOCALEDEF AND EXISTS /usr/share/i18n/locales/de_DE
       AND NOT EXISTS ${folder}/de_DE.UTF-8/LC_NUMERIC)
        file(MAKE_DIRECTORY ${folder})
        # -c writes the locale despite warnings about the source; the exit code reports those too.
        execute_process(COMMAND ${BRAESS_LOCALEDEF} -c -i de_DE -f UTF-8 ${folder}/de_DE.UTF-8
                        RESULT_VARIABLE localedef_result OUTPUT_QUIET ERROR_QUIET)
    endif()
    if(EXISTS ${folder}/de_DE.UTF-8/LC_NUMERIC)
        set(${variable} ${folder} PARENT_SCOPE)
    else()
        set(${variable} "" PARENT_SCOPE)
    endif()
endfunction()

function(braess_discover_tests_in_german_locale target)
    braess_german_locale(german_locales)
    if(german_locales)
        gtest_discover_tests(${target} PROPERTIES ENVIRONMENT "LOCPATH=${german_locales}")
    else()
        gtest_discover_tests(${target})
    endif()
endfunction()
