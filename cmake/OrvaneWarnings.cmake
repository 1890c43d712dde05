# Warnings for the project's own targets; never forced on a parent project's targets.
function(orvane_set_warnings target)
    if(MSVC)
        target_compile_options(${target} PRIVATE /W4 $<$<BOOL:${ORVANE_WERROR}>:/WX>)
    else()
        # Every implicit conversion that may change a value, and every C-style cast, is spelt
        # out: a size or an offset read from a file must not shrink or change sign unseen.
        target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
                                                  -Wconversion -Wsign-conversion
                                                  $<$<COMPILE_LANGUAGE:CXX>:-Wold-style-cast>
                                                  $<$<BOOL:${ORVANE_WERROR}>:-Werror>)
    endif()
endfunction()
