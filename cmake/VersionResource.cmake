# orvane_add_version_resource(TARGET RC_FILE): compiles a Windows program's resource script,
# which includes resources/orvane-version.rc, with the version and the product name of this
# project written into orvane-version.h for it. The caller enables the RC language first (it
# can only be enabled at a directory's top level).
function(orvane_add_version_resource target rc_file)
    foreach(part MAJOR MINOR PATCH)
        set(ORVANE_VERSION_${part} "${PROJECT_VERSION_${part}}")
        if(ORVANE_VERSION_${part} STREQUAL "")
            set(ORVANE_VERSION_${part} 0)
        endif()
    endforeach()
    set(generated "${CMAKE_CURRENT_BINARY_DIR}/generated-${target}")
    configure_file("${PROJECT_SOURCE_DIR}/resources/orvane-version.h.in"
                   "${generated}/orvane-version.h" @ONLY)
    target_sources(${target} PRIVATE "${rc_file}")
    target_include_directories(${target} PRIVATE "$<$<COMPILE_LANGUAGE:RC>:${generated}>")
    set_property(SOURCE "${rc_file}" APPEND PROPERTY
                 OBJECT_DEPENDS "${PROJECT_SOURCE_DIR}/resources/orvane-version.rc")
endfunction()
