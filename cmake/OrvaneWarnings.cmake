# Warnings for the project's own targets; never forced on a parent project's targets.
function(orvane_set_warnings target)
    if(MSVC)
        target_compile_options(${target} PRIVATE /W4 $<$<BOOL:${ORVANE_WERROR}>:/WX>)
    else()
        target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
                                                  $<$<BOOL:${ORVANE_WERROR}>:-Werror>)
    endif()
endfunction()
