# A library that a program loads at run time (the print module, the command
# line's report module): a fixed file name without the "lib" prefix, only its
# entry points visible, and on Linux libc named even if a linker would drop it
# (the package's checker refuses a shared library that links others but not
# libc) and no symbol left to bind to the program's copy at run time (the
# sanitizers' runtime is the program's, so that build leaves it open).
function(tcx_module target)
  set_target_properties(${target} PROPERTIES PREFIX "" OUTPUT_NAME ${target}
                                             CXX_VISIBILITY_PRESET hidden
                                             VISIBILITY_INLINES_HIDDEN ON)
  if(APPLE)
    set_target_properties(${target} PROPERTIES SUFFIX ".dylib")
  endif()
  if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    target_link_options(${target} PRIVATE LINKER:--push-state,--no-as-needed,-lc,--pop-state)
    if(NOT TCX_SANITIZE)
      target_link_options(${target} PRIVATE LINKER:--no-undefined)
    endif()
  endif()
endfunction()
